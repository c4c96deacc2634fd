// The earlier incoming note's other taxes (withheld at source and the like):
// their grid and buttons, the rows' defaults and checks (one routine with the
// current family's), and the regeneration of the note's taxes after a change.
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "incoming/detail/RateioNotaEntrada.h"
#include "legacy-incoming/U_Nota_Entrada_Detalhe_Outra_Tributacao.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Menus.h"

#include <QAction>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zelta {

// Sets up the query, the grid, the buttons and the menu. The work is done in the buttons'
// handlers; the menu and the double click only press the buttons.
void TF_Nota_Entrada_Detalhe::MontaOutrosImpostos() {
    Q_Outra_Tributacao.sql().setText(QString::fromUtf8(detalhe_entrada::kSqlOutraTributacao));
    Upd_Outra_Tributacao.insertSQL().setText(QString::fromUtf8(detalhe_entrada::kSqlInsereOutraTributacao));
    Upd_Outra_Tributacao.modifySQL().setText(QString::fromUtf8(detalhe_entrada::kSqlAlteraOutraTributacao));
    Upd_Outra_Tributacao.deleteSQL().setText(QString::fromUtf8(detalhe_entrada::kSqlExcluiTributacao));
    // With cached updates a posted row waits in the dataset until it is applied, and the update
    // object's three statements then write it.
    Q_Outra_Tributacao.setCachedUpdates(true);
    Q_Outra_Tributacao.setUpdateObject(&Upd_Outra_Tributacao);
    // The button state is set here directly as well, so that it is also right when the query opens
    // with no rows.
    Q_Outra_Tributacao.afterOpen = [this](db::DataSet&) {
        for (const char* c : {"BASE_CALCULO", "IMPOSTO_CREDITADO"})
            ui::setValueKind(Q_Outra_Tributacao.fieldByName(c), ui::ValueKind::Money);
        ui::setValueKind(Q_Outra_Tributacao.fieldByName("ALIQUOTA"), ui::ValueKind::UnitPrice);
        Q_Outra_TributacaoAfterScroll();
    };
    Q_Outra_Tributacao.afterInsert = [this](db::DataSet&) { Q_Outra_TributacaoAfterInsert(); };
    Q_Outra_Tributacao.afterScroll = [this](db::DataSet&) { Q_Outra_TributacaoAfterScroll(); };
    Q_Outra_Tributacao.beforePost = [this](db::DataSet&) { Q_Outra_TributacaoBeforePost(); };

    auto* linha = new QHBoxLayout();
    DBGrid5 = new ui::DataGrid(QStringLiteral("DBGrid5"), GrOutrosImpostos);
    // Rows are changed only through the editor window, where the checks of BeforePost can see
    // which panels are showing.
    DBGrid5->setReadOnly(true);
    DBGrid5->setDataSource(&DS_Outra_Tributacao);
    static const ui::ColumnSpec colunas[] = {
        {nullptr, "NOME_IMPOSTO", "Imposto", 260},
        {nullptr, "BASE_CALCULO", "Base Cálculo", 110},
        {nullptr, "ALIQUOTA", "Alíquota", 80},
        {nullptr, "IMPOSTO_CREDITADO", "Valor", 110},
    };
    DBGrid5->addColumns(colunas, QStringLiteral("DBGrid5"));
    linha->addWidget(DBGrid5, 1);
    Panel12 = new QFrame(GrOutrosImpostos);
    Panel12->setObjectName(QStringLiteral("Panel12"));
    auto* botoes = new QVBoxLayout(Panel12);
    botoes->setContentsMargins(0, 0, 0, 0);
    b_add_tributacao = new ui::SpeedButton(QStringLiteral("b_add_tributacao"), QStringLiteral("Adiciona"), Panel12);
    b_modifica_tributacao =
        new ui::SpeedButton(QStringLiteral("b_modifica_tributacao"), QStringLiteral("Modifica"), Panel12);
    b_del_tributacao = new ui::SpeedButton(QStringLiteral("b_del_tributacao"), QStringLiteral("Exclui"), Panel12);
    for (QWidget* b : {static_cast<QWidget*>(b_add_tributacao), static_cast<QWidget*>(b_modifica_tributacao),
                       static_cast<QWidget*>(b_del_tributacao)})
        botoes->addWidget(b);
    botoes->addStretch(1);
    linha->addWidget(Panel12);
    // GrOutrosImpostos must already have a vertical layout, since the cast does not check it.
    static_cast<QVBoxLayout*>(GrOutrosImpostos->layout())->addLayout(linha, 1);

    auto* menu = new ui::PopupMenu(QStringLiteral("PopupMenu7"), this);
    Adiciona5 = menu->addItem(QStringLiteral("Adiciona5"), QStringLiteral("Adiciona"));
    Modifica5 = menu->addItem(QStringLiteral("Modifica5"), QStringLiteral("Modifica"));
    Exclui5 = menu->addItem(QStringLiteral("Exclui5"), QStringLiteral("Exclui"));
    // The menu presses the button instead of calling the handler, so both ways in go through the
    // same enabled test.
    connect(Adiciona5, &QAction::triggered, this, [this] { b_add_tributacao->click(); });
    connect(Modifica5, &QAction::triggered, this, [this] { b_modifica_tributacao->click(); });
    connect(Exclui5, &QAction::triggered, this, [this] { b_del_tributacao->click(); });
    ui::setPopupMenu(DBGrid5, menu);
    // A double click on a row that may not be modified does nothing.
    ui::bindDblClick(DBGrid5, this, [this] {
        if (b_modifica_tributacao->isEnabled()) b_modifica_tributacao->click();
    });
    ui::bindClick(b_add_tributacao, this, &TF_Nota_Entrada_Detalhe::b_add_tributacaoClick);
    ui::bindClick(b_modifica_tributacao, this, &TF_Nota_Entrada_Detalhe::b_modifica_tributacaoClick);
    ui::bindClick(b_del_tributacao, this, &TF_Nota_Entrada_Detalhe::b_del_tributacaoClick);
}

// Finds the country code of the company that owns the note, going from EMPRESA to PAIS by ID_PAIS.
// AbreOutraTributacao binds it to the query, and BeforePost reads it back from there.
QVariant TF_Nota_Entrada_Detalhe::PaisEmpresaNota() {
    return db::Query::scalar(
        QStringLiteral("SELECT /*PRG #1754*/ PAIS.CODIGO_PAIS FROM ZELTA_FIS.PAIS, ZELTA_FIS.EMPRESA "
                       "WHERE EMPRESA.CODIGO_EMPRESA = :EMPRESA AND PAIS.ID_PAIS = EMPRESA.ID_PAIS"),
        {{QStringLiteral("EMPRESA"), campo("CODIGO_EMPRESA").value()}});
}

// Reads the note's other taxes again with the header's current values. FRETE becomes 1 only when
// EH_FRETE is 1; another value gives 0. The query must have been opened here before a row is
// posted, because BeforePost takes the country from its parameters.
void TF_Nota_Entrada_Detalhe::AbreOutraTributacao() {
    Q_Outra_Tributacao.close();
    Q_Outra_Tributacao.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), campo("SEQUENCIAL_NOTA_ENTRADA").value()},
                             {QStringLiteral("CODIGO_PAIS"), PaisEmpresaNota()},
                             {QStringLiteral("FRETE"), campo("EH_FRETE").asInteger() == 1 ? 1 : 0}});
}

// Gives a new row its key, its note and its starting values before the editor shows it.
void TF_Nota_Entrada_Detalhe::Q_Outra_TributacaoAfterInsert() {
    db::Query& t = Q_Outra_Tributacao;
    // The key is drawn from the sequence at insert time, so the row has it before it is stored. An
    // insert that is given up leaves a gap in the numbers, which a sequence does not take back.
    t.fieldByName("SEQUENCIAL_TRIBUTACAO_ENTRADA")
        .setValue(db::Query::scalar(
            QStringLiteral("SELECT /*PRG #1754*/ ZELTA_MAT.SQ_TRIBUTACAO_ENTRADA.NEXTVAL SEQUENCIAL FROM DUAL")));
    t.fieldByName("SEQUENCIAL_NOTA_ENTRADA").setValue(campo("SEQUENCIAL_NOTA_ENTRADA").value());
    bool numero = false;
    // The operation's code is copied only when the whole text is a number: "1102" sets 1102, while
    // an empty text or "1.102" leaves the field unset.
    const qlonglong natureza = Edit1->currentText().trimmed().toLongLong(&numero);
    if (numero) t.fieldByName("CODIGO_NATUREZA_OPERACAO").setValue(natureza);
    t.fieldByName("CODIGO_TIPO_TRIBUTACAO").setValue(1);
    t.fieldByName("DESTACADO").setValue(1);
    t.fieldByName("LIBERADO_IMPOSTO_CREDITADO").setValue(0);
    // "M" differs from the "A" that Q_Outra_TributacaoAfterScroll looks for, so a row entered here
    // can be modified later.
    t.fieldByName("ORIGEM").setValue(QStringLiteral("M"));
}

// Sets the buttons and their menu items together from the current row, so the two cannot disagree.
void TF_Nota_Entrada_Detalhe::Q_Outra_TributacaoAfterScroll() {
    // The dataset's handlers are attached before the buttons are built, so a call that comes too
    // early has to leave here.
    if (!b_modifica_tributacao) return;
    const bool linha = Q_Outra_Tributacao.active() && !Q_Outra_Tributacao.isEmpty();
    // A row whose ORIGEM is "A" can be neither modified nor deleted from this window.
    const bool digitada = linha && Q_Outra_Tributacao.fieldByName("ORIGEM").asString() != QLatin1String("A");
    const QString s = Situacao();
    // Deleting asks for more than modifying: the note must not be in situation C or F. A row of
    // origin "M" on a note in situation "F" keeps Modifica enabled and has Exclui disabled.
    const bool exclui = digitada && s != QLatin1String("C") && s != QLatin1String("F");
    b_modifica_tributacao->setEnabled(digitada);
    Modifica5->setEnabled(digitada);
    b_del_tributacao->setEnabled(exclui);
    Exclui5->setEnabled(exclui);
}

// Copies the row into a plain structure, has the shared routine check it, and writes back what
// that routine decided. An exception from the check stops the post.
void TF_Nota_Entrada_Detalhe::Q_Outra_TributacaoBeforePost() {
    db::Query& t = Q_Outra_Tributacao;
    detalhe_entrada::TOutraTributacao linha;
    linha.tipoImposto = t.fieldByName("CODIGO_TIPO_IMPOSTO").value();
    linha.baseCalculo = t.fieldByName("BASE_CALCULO").asDecimal();
    linha.codigoRetencao = t.fieldByName("CODIGO_RETENCAO").value();
    // The code is demanded only while the editor shows the panel for it. isVisibleTo asks whether
    // the panel would be visible within the editor, so the answer does not depend on the editor
    // itself being on screen.
    linha.exigeCodigoRetencao = F_Outra_Tributacao->PanelCodigoRetencao->isVisibleTo(F_Outra_Tributacao);
    // linha carries values both ways: zeraDestacado and idTipoRetencaoIrrf are read only after
    // this call.
    detalhe_entrada::ValidaOutraTributacao(
        linha, Cabecalho(), t.paramByName(QStringLiteral("CODIGO_PAIS")).value().toInt(), DataBaseName());
    if (linha.zeraDestacado) t.fieldByName("DESTACADO").setValue(0);
    t.fieldByName("ID_TIPO_RETENCAO_IRRF").setValue(linha.idTipoRetencaoIrrf);
}

// Despite its name this is not hung on the dataset. The add and modify handlers call it once the
// editor reports that it saved, and it has the server regenerate the item taxes.
void TF_Nota_Entrada_Detalhe::Q_Outra_TributacaoAfterPost() {
    const QVariant inicio = LeConfiguracao(QStringLiteral("Data_Sistema_Custo_NE"));
    const db::Field& entrada = campo("DATA_ENTRADA");
    // The entry date is locked when it lies before the configured date. With 01/03 configured, an
    // entry of 28/02 disables the edit and one of 01/03 leaves it enabled; if either date is
    // missing it stays enabled too.
    const bool trava =
        !inicio.isNull() && !entrada.isNull() && inicio.toDateTime().date() > entrada.asDateTime().date();
    DBDateEdit1->setEnabled(!trava);
    db::Query gera(DataBaseName());
    // The block commits by itself, so a rollback afterwards does not undo the regeneration.
    gera.sql().setText(
        QStringLiteral("BEGIN zelta_mat.pkg_tributacao_entrada.gera_tributacao_item(:sequencial_nota); COMMIT; END;"));
    gera.paramByName(QStringLiteral("sequencial_nota")).setValue(campo("SEQUENCIAL_NOTA_ENTRADA").value());
    gera.execSql();
}

void TF_Nota_Entrada_Detalhe::b_add_tributacaoClick(QObject*) {
    if (!b_add_tributacao->isEnabled()) return;
    // The note is saved first, because the new row carries its key and the server works from the
    // stored note.
    GravaCabecalho();
    if (!Q_Outra_Tributacao.active()) AbreOutraTributacao();
    // The server reads the row, so the taxes follow once it is stored.
    F_Outra_Tributacao->gravou = false;
    // gravou was cleared just above because the editor is reused: a true left from an earlier use
    // would start the regeneration even after a cancel.
    F_Outra_Tributacao->NovoRegistro(Q_Outra_Tributacao);
    if (F_Outra_Tributacao->gravou) Q_Outra_TributacaoAfterPost();
    // The refresh and the reload run after a cancel too, so the window again shows what is stored.
    AtualizaGradeTributacao(this);
    AbreOutraTributacao();
}

// Follows the same path as adding, without saving the header first. The guard ensures that there
// is a current row to edit.
void TF_Nota_Entrada_Detalhe::b_modifica_tributacaoClick(QObject*) {
    if (!b_modifica_tributacao->isEnabled() || !Q_Outra_Tributacao.active() || Q_Outra_Tributacao.isEmpty()) return;
    F_Outra_Tributacao->gravou = false;
    F_Outra_Tributacao->AlteraRegistro(Q_Outra_Tributacao);
    if (F_Outra_Tributacao->gravou) Q_Outra_TributacaoAfterPost();
    AtualizaGradeTributacao(this);
    AbreOutraTributacao();
}

void TF_Nota_Entrada_Detalhe::b_del_tributacaoClick(QObject*) {
    if (!b_del_tributacao->isEnabled() || !Q_Outra_Tributacao.active() || Q_Outra_Tributacao.isEmpty()) return;
    F_Outra_Tributacao->ExcluiRegistro(Q_Outra_Tributacao);
    // Opening the query again also runs its afterOpen, which sets the buttons for the rows that
    // are left, or disables modify and delete when none are.
    AbreOutraTributacao();
}

} // namespace zelta
