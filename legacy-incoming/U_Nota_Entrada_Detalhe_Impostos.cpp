// The earlier incoming note's taxes tab: the operation nature its tax rows
// are shown for, and "Processar", which rebuilds the generated rows (one
// routine with the current family's).
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "incoming/detail/RateioNotaEntrada.h"
#include "incoming/detail/RegrasFinanceirasNota.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Tributacao_Novo.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>

namespace zelta {

// The order of the three steps matters: the header is saved, the rows are rebuilt in the database
// from what was saved, and the grid is read again to show them. An exception in the save stops the
// other two, and the old rows stay.
void TF_Nota_Entrada_Detalhe::b_gera_tributacaoClick(QObject* sender) {
    // The rows are worked out from the stored note and items.
    GravaCabecalho();
    detalhe_entrada::GeraTributacaoNota(campo("SEQUENCIAL_NOTA_ENTRADA").value(), DataBaseName());
    AtualizaGradeTributacao(sender);
}

// Closes and reopens the tax grid's query. abrindoGradeTributacao_ is true meanwhile, and the
// scope guard lowers it even when open throws, so a failed opening cannot leave the flag raised.
void TF_Nota_Entrada_Detalhe::ReabreGradeTributacao() {
    abrindoGradeTributacao_ = true;
    const auto fim = qScopeGuard([this] { abrindoGradeTributacao_ = false; });
    Q_Grid_Tributacao.close();
    Q_Grid_Tributacao.open();
}

// Reads the tax rows again and brings the nature box in line with them. With rows present, the
// current row's code goes into Edit1 and Edit1Exit checks it, loads its name and reopens the grid;
// with no rows, what the user typed stays.
void TF_Nota_Entrada_Detalhe::AtualizaGradeTributacao(QObject* sender) {
    ReabreGradeTributacao();
    AbreOutraTributacao();
    const QString texto = Edit1->currentText().trimmed();
    b_gera_tributacao->setEnabled(!texto.isEmpty() && texto != QLatin1String("0"));
    if (Q_Grid_Tributacao.isEmpty()) return;
    Edit1->setEditText(Q_Grid_Tributacao.fieldByName("codigo_natureza_operacao").asString());
    Edit1Exit(sender);
}

// Validates the typed CFOP in stages: it must be a number, exist as an operation nature, and pass
// RecusaCfop for the note's states, freight flag and country. A code that passes gets its name in
// Label32 and the grid is reopened; a blank one just disables "Processar".
void TF_Nota_Entrada_Detalhe::Edit1Exit(QObject*) {
    const QString texto = Edit1->currentText().trimmed();
    b_gera_tributacao->setEnabled(!texto.isEmpty() && texto != QLatin1String("0"));
    if (texto.isEmpty()) return;
    bool numero = false;
    const qlonglong codigo = texto.toLongLong(&numero);
    // Shows the reason, puts the focus back in the box and leaves through abort(). The code after
    // a refusal counts on not being reached, as it goes on to read the nature's row.
    const auto recusa = [this](const QString& motivo) {
        ui::Dialogs::messageDlg(motivo, ui::mtError, ui::mbOK);
        if (Edit1->isVisible() && Edit1->isEnabled()) Edit1->setFocus();
        abort();
    };
    db::Query natureza(DataBaseName());
    // Text that is no whole number, such as "51a", binds null. A comparison with null matches no
    // row, and the test below gives it the same message as an unknown code.
    natureza.open(QStringLiteral("SELECT /*PRG #1754*/ TIPO_NATUREZA, NOME FROM ZELTA_MAT.NATUREZA_OPERACAO "
                                 "WHERE CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO"),
                  {{QStringLiteral("CODIGO_NATUREZA_OPERACAO"), numero ? QVariant(codigo) : QVariant()}});
    if (!numero || natureza.isEmpty()) recusa(QStringLiteral("CFOP inexistente !"));
    const QString motivo =
        RecusaCfop(campo("UF_EMPRESA").asString(), campo("UF_CLIENTE_FORNECEDOR").asString(),
                   natureza.fieldByName("TIPO_NATUREZA").asString(), campo("EH_FRETE").asInteger() != 0, PaisEmpresa());
    if (!motivo.isEmpty()) recusa(motivo);
    Label32->setText(natureza.fieldByName("NOME").asString());
    ReabreGradeTributacao();
}

QVariant TF_Nota_Entrada_Detalhe::Observacao_Imposto(double CFOP, double Tipo_Imposto, double Tipo_Tributacao,
                                                     double Codigo_empresa) {
    return detalhe_entrada::ObservacaoImposto(CFOP, Tipo_Imposto, Tipo_Tributacao, Codigo_empresa, DataBaseName());
}

// Copies the clicked row's nature to the box and its name to the label, without validating it or
// reading the grid again. A row of the nature already in the box costs no query.
void TF_Nota_Entrada_Detalhe::DBGrid4CellClick() {
    if (!Q_Grid_Tributacao.active() || Q_Grid_Tributacao.isEmpty()) return;
    const QString linha = Q_Grid_Tributacao.fieldByName("codigo_natureza_operacao").asString().trimmed();
    if (linha.isEmpty() || linha == Edit1->currentText().trimmed()) return;
    Edit1->setEditText(linha);
    Label32->setText(db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ NOME FROM ZELTA_MAT.NATUREZA_OPERACAO "
                                                      "WHERE CODIGO_NATUREZA_OPERACAO = :CFOP"),
                                       {{QStringLiteral("CFOP"), linha.toLongLong()}}, QString())
                         .toString());
}

void TF_Nota_Entrada_Detalhe::SpeedButton1Click(QObject*) {
    if (!F_PesquisaGlobal5) return;
    if (Edit1->isVisible() && Edit1->isEnabled()) Edit1->setFocus();
    const QString tipo = detalhe_entrada::TipoNaturezaPesquisa(
        campo("UF_EMPRESA").asString(), campo("UF_CLIENTE_FORNECEDOR").asString(), campo("EH_FRETE").asInteger() == 1);
    QList<std::pair<QString, QVariant>> binds;
    if (!tipo.isEmpty()) binds.append({QStringLiteral("TIPO_NATUREZA"), tipo});
    const QVariant escolhido = F_PesquisaGlobal5->Open(detalhe_entrada::SqlPesquisaNatureza(tipo), binds, 2, 1, 1,
                                                       pgWordSearch, QStringLiteral("Descrição"));
    if (escolhido.isNull()) return;
    Edit1->setEditText(escolhido.toString());
    // Setting the text by code is no exit from the box, so the checks are called here: a picked
    // code meets the same refusals as a typed one.
    Edit1Exit(SpeedButton1);
}

void TF_Nota_Entrada_Detalhe::b_adiciona_tributacaoClick(QObject*) {
    if (!b_adiciona_tributacao->isEnabled()) return;
    if (Edit1->currentText().trimmed().isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Informe a Natureza de Operação!"), ui::mtError, ui::mbOK);
        if (Edit1->isVisible() && Edit1->isEnabled()) Edit1->setFocus();
        return;
    }
    // The row belongs to a stored note.
    GravaCabecalho();
    F_Tributacao->rtipoimposto->setEnabled(true);
    F_Tributacao->PnlTributacao->setVisible(true);
    if (!Q_Grid_Tributacao.active()) ReabreGradeTributacao();
    F_Tributacao->NovoRegistro(Q_Grid_Tributacao);
    PageControl1Change(PageControl1);
}

void TF_Nota_Entrada_Detalhe::b_exclui_tributacaoClick(QObject*) {
    if (!b_exclui_tributacao->isEnabled()) return;
    if (!Q_Grid_Tributacao.active() || Q_Grid_Tributacao.isEmpty()) {
        ui::Dialogs::messageBox(QStringLiteral("Não existe Tributação gerada para ser removida!"),
                                QStringLiteral(".:: Advertência ::."), ui::MB_ICONWARNING);
        return;
    }
    F_Tributacao->ExcluiRegistro(Q_Grid_Tributacao);
    ReabreGradeTributacao();
    PageControl1Change(PageControl1);
}

// Gives a new row its own key, the note's key, zero amounts instead of nulls, and origin "M".
// ds_grid_tributacaoDataChange locks the deletion of "A" rows while the items tab shows, so a row
// added here can be deleted there.
void TF_Nota_Entrada_Detalhe::Q_Grid_TributacaoAfterInsert() {
    db::Query& t = Q_Grid_Tributacao;
    t.fieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA")
        .setValue(ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_TRIBUTACAO_ENTRADA")));
    t.fieldByName("SEQUENCIAL_NOTA_ENTRADA").setValue(campo("SEQUENCIAL_NOTA_ENTRADA").value());
    for (const char* c : {"IMPOSTO_CREDITADO", "ALIQUOTA", "BASE_CALCULO", "REDUCAO_BASE_ICMS", "IMPOSTO_CALCULADO"})
        t.fieldByName(c).setValue(0);
    t.fieldByName("ORIGEM").setValue(QStringLiteral("M"));
}

void TF_Nota_Entrada_Detalhe::Q_Grid_TributacaoBeforePost() {
    db::Query& t = Q_Grid_Tributacao;
    const QString texto = Edit1->currentText().trimmed();
    bool numero = false;
    const qlonglong natureza = texto.toLongLong(&numero);
    t.fieldByName("CODIGO_NATUREZA_OPERACAO").setValue(numero ? QVariant(natureza) : QVariant());
    t.fieldByName("DESCRICAO_NATUREZA_OPERACAO").setValue(Label32->text());
    static const char* const textos[] = {"Tributado", "Isentas", "Outras", "Diferença"};
    const int tipo = t.fieldByName("CODIGO_TIPO_TRIBUTACAO").asInteger();
    // The codes start at 1 and the array at 0: 3 gives textos[2], "Outras". A code outside 1 to 4
    // leaves the description as it is.
    if (tipo >= 1 && tipo <= 4) t.fieldByName("DESCRICAO_TRIBUTACAO").setValue(QString::fromUtf8(textos[tipo - 1]));
    // A new row without text gets the standard remark; a remark already filled in, or that of a
    // row being edited, is kept.
    if (t.state() == db::State::Insert && t.fieldByName("OBSERVACOES").isNull())
        t.fieldByName("OBSERVACOES")
            .setValue(Observacao_Imposto(double(natureza), F_Tributacao->rtipoimposto->value().toDouble(),
                                         F_Tributacao->cx->value().toDouble(), campo("CODIGO_EMPRESA").asFloat())
                          .toString());
}

// Decides the tax buttons and their menu entries in three cases: a closed note locks adding and
// deleting; with the items tab shown, just the deletion is decided, by the row's origin; otherwise
// deleting is open, and an empty grid opens adding too.
void TF_Nota_Entrada_Detalhe::ds_grid_tributacaoDataChange() {
    if (!b_exclui_tributacao || !Q_Grid_Tributacao.active()) return;
    const auto liga = [](QWidget* botao, QAction* item, bool ligado) {
        botao->setEnabled(ligado);
        if (item) item->setEnabled(ligado);
    };
    // A closed note's rows stay as they were closed.
    if (SituacaoFechada()) {
        liga(b_adiciona_tributacao, MenuItem1, false);
        liga(b_exclui_tributacao, MenuItem3, false);
        return;
    }
    if (TabSheetItens->tabVisible()) {
        // The empty grid is tested first, so ORIGEM is not read without a row. The button stays on
        // there, and its click gives the warning.
        liga(b_exclui_tributacao, MenuItem3,
             Q_Grid_Tributacao.isEmpty() || Q_Grid_Tributacao.fieldByName("ORIGEM").asString() != QLatin1String("A"));
        return;
    }
    liga(b_exclui_tributacao, MenuItem3, true);
    if (Q_Grid_Tributacao.isEmpty()) liga(b_adiciona_tributacao, MenuItem1, true);
}

} // namespace zelta
