/*
 * Lists a customer's open receivables in a grid and records the ticked ones as compensation rows
 * of an incoming note. The caller sets vSequencialNotaEntrada and then calls Abre, since the query
 * leaves out titles already linked to that note. Ticks stay in the cached rows until OK gathers
 * their keys, stores them in the list under key 3 and inserts the links in one transaction.
 * LigaCompensacaoAoTituloPagar later reads the same list to fill in the payable, so the list must
 * still hold those keys at that point. InseriuCompensacao and the modal result tell the caller how
 * the dialog ended.
 */
#include "incoming/detail/U_Nota_Entrada_Detalhe_Titulos_Compensacao.h"
#include "platform/db/MarkRows.h"

#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Transaction.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"

#include <QScopeGuard>

namespace zelta {

namespace {

QString S(const char* texto) { return QString::fromUtf8(texto); }

// The inner SELECT is wrapped so that the computed VALOR_ABERTO can be filtered by its alias,
// which Oracle does not accept in the WHERE of the same level. A null or 0 company or currency
// drops that filter through NVL, while MOEDA = 2 keeps only titles with CODIGO_INDICE 2. The
// customer has no such way out: a null CODIGO_CLIENTE matches no title.
constexpr const char* kSqlTitulos = R"(SELECT /*PRG #1754*/ 0 SELECIONADO, R.* FROM (
SELECT E.CODIGO_ESPECIE, T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.DATA_EMISSAO, T.DATA_VENCIMENTO,
       SUBSTR(CASE WHEN T.CODIGO_CLIENTE IS NULL THEN EM.DESCRICAO ELSE C.RAZAO_SOCIAL END, 1, 40) FAVORECIDO,
       ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER, TRUNC(SYSDATE)) VALOR_ABERTO,
       T.CODIGO_EMPRESA, T.CODIGO_EMPRESA_LOCAL, I.CIFRA
  FROM ZELTA_FIN.TITULO_RECEBER T
  LEFT JOIN ZELTA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO
  LEFT JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE
  LEFT JOIN ZELTA_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = T.CODIGO_EMPENHO
  LEFT JOIN ZELTA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE
 WHERE T.DATA_BAIXA IS NULL
   AND T.CODIGO_CLIENTE = :CODIGO_CLIENTE
   AND (NVL(:MOEDA, 0) = 0 OR T.CODIGO_INDICE = :MOEDA)
   AND (NVL(:CODIGO_EMPRESA, 0) = 0 OR T.CODIGO_EMPRESA = :CODIGO_EMPRESA)
   AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_ENTRADA_COMPENSACAO NC
                    WHERE NC.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
                      AND NC.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)
) R WHERE R.VALOR_ABERTO > 0
 ORDER BY R.DATA_VENCIMENTO)";

} // namespace

TF_Nota_Entrada_Detalhe_Titulos_Compensacao::TF_Nota_Entrada_Detalhe_Titulos_Compensacao(QWidget* owner)
    : TF_Single_Form(owner), Q_Titulo_Compensacao(DataBaseName(), S("Q_Titulo_Compensacao")),
      Upd_Titulo_Compensacao(S("Upd_Titulo_Compensacao")), DS_Titulo_Compensacao(S("DS_Titulo_Compensacao"), &Q_Titulo_Compensacao) {
    setObjectName(S("F_Nota_Entrada_Detalhe_Titulos_Compensacao"));
    setCaption(S("Adicionar Títulos a Receber"));
    Q_Titulo_Compensacao.sql().setText(QString::fromUtf8(kSqlTitulos));
    // The ticks live only here: the update object has no statements.
    Q_Titulo_Compensacao.setCachedUpdates(true);
    Q_Titulo_Compensacao.setUpdateObject(&Upd_Titulo_Compensacao);
    // Set before any open, so each call of Abre applies the money format to the fields of the
    // fresh result.
    Q_Titulo_Compensacao.afterOpen = [](db::DataSet& q) {
        ui::setValueKinds(q, {{"VALOR_ABERTO", ui::ValueKind::Money}});
    };
    view_Titulo = new ui::DataGrid(S("view_Titulo"), this);
    view_Titulo->setDataSource(&DS_Titulo_Compensacao);
    // clang-format off
    static const ui::ColumnSpec colunas[] = {
        {.name = nullptr, .field = "SELECIONADO", .caption = "", .width = 30, .checked = "1", .unchecked = "0"},
        {.name = nullptr, .field = "CODIGO_EMPRESA", .caption = "Empresa", .width = 60, .readOnly = true},
        {.name = nullptr, .field = "CODIGO_EMPRESA_LOCAL", .caption = "Empresa Local", .width = 90, .readOnly = true},
        {.name = nullptr, .field = "CODIGO_ESPECIE", .caption = "Espécie", .width = 60, .readOnly = true},
        {.name = nullptr, .field = "SEQUENCIAL_TITULO_RECEBER", .caption = "Chave", .width = 80, .readOnly = true},
        {.name = nullptr, .field = "NUMERO_TITULO", .caption = "Título", .width = 100, .readOnly = true},
        {.name = nullptr, .field = "DATA_EMISSAO", .caption = "Emissão", .width = 90, .readOnly = true},
        {.name = nullptr, .field = "DATA_VENCIMENTO", .caption = "Vencimento", .width = 90, .readOnly = true},
        {.name = nullptr, .field = "FAVORECIDO", .caption = "Favorecido", .width = 240, .readOnly = true},
        {.name = nullptr, .field = "CIFRA", .caption = "Moeda", .width = 50, .readOnly = true},
        {.name = nullptr, .field = "VALOR_ABERTO", .caption = "Valor", .width = 110, .readOnly = true, .sum = "", .valueKind = ui::ValueKind::Money},
    };
    // clang-format on
    view_Titulo->addColumns(colunas, S("view_Titulo"));
    view_Titulo->setFooterVisible(true);
    ClientLayout()->addWidget(view_Titulo, 1);
    btnAdiciona = AdicionaBotao(S("btnAdiciona"), S("&OK"));
    b_MarcarTodos = AdicionaBotao(S("b_MarcarTodos"), S("Marcar Todos"));
    b_DesmarcarTodos = AdicionaBotao(S("b_DesmarcarTodos"), S("Desmarcar Todos"));
    b_InverterSelecao = AdicionaBotao(S("b_InverterSelecao"), S("Inverter Seleção"));
    // The inherited exit button serves as the cancel button here; its click reaches the
    // B_SairClick override below.
    B_Sair->setText(S("&Cancela"));
    ui::bindClick(btnAdiciona, this, &TF_Nota_Entrada_Detalhe_Titulos_Compensacao::btnAdicionaClick);
    ui::bindClick(b_MarcarTodos, this, &TF_Nota_Entrada_Detalhe_Titulos_Compensacao::b_MarcarTodosClick);
    ui::bindClick(b_DesmarcarTodos, this, &TF_Nota_Entrada_Detalhe_Titulos_Compensacao::b_DesmarcarTodosClick);
    ui::bindClick(b_InverterSelecao, this, &TF_Nota_Entrada_Detalhe_Titulos_Compensacao::b_InverterSelecaoClick);
    resize(1100, 420);
    fireCreate();
}

// vSequencialNotaEntrada must hold the note's key before this call. Left at its initial 0, the NOT
// EXISTS would look at note 0 and offer titles that the real note already has.
void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::Abre(const QVariant& cliente, const QVariant& empresa, const QVariant& moeda) {
    Q_Titulo_Compensacao.open({{S("CODIGO_CLIENTE"), cliente},
                               {S("CODIGO_EMPRESA"), empresa},
                               {S("MOEDA"), moeda},
                               {S("SEQUENCIAL_NOTA_ENTRADA"), vSequencialNotaEntrada}});
}

void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::FormShow(QObject* sender) {
    TF_Single_Form::FormShow(sender);
    // Cleared on each show, so a dialog shown a second time does not report the success of the
    // first.
    InseriuCompensacao = false;
}

void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::marca(int modo) {
    db::markRows(Q_Titulo_Compensacao, S("SELECIONADO"), db::markOf(modo));
}

void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::b_MarcarTodosClick(QObject*) { marca(1); }
void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::b_DesmarcarTodosClick(QObject*) { marca(0); }
void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::b_InverterSelecaoClick(QObject*) { marca(-1); }

void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::btnAdicionaClick(QObject*) {
    db::Query& q = Q_Titulo_Compensacao;
    // A tick just clicked can still sit in a row under edit; posting it first lets the loop below
    // read it as chosen.
    if (q.state() == db::State::Edit) q.post();
    QList<QVariant> escolhidos;
    // Keys are gathered, not row positions, because the insert works on SEQUENCIAL_TITULO_RECEBER.
    // Ticks of 1, 0, 1 over three rows give two keys, and that 2 is the row count the insert must
    // reach.
    for (int i = 0; i < q.rowCount(); ++i)
        q.atRow(i, [&q, &escolhidos] {
            if (q.fieldByName(S("SELECIONADO")).asInteger() == 1)
                escolhidos.append(q.fieldByName(S("SEQUENCIAL_TITULO_RECEBER")).value());
        });
    if (escolhidos.isEmpty()) {
        ui::Dialogs::messageDlg(S("Não há Títulos selecionados!"), ui::mtWarning, ui::mbOK);
        // Ends the click before the list under key 3 is touched, and the dialog stays open for
        // another choice.
        zelta::abort();
    }
    // Keys left from an earlier choice would be picked up by the insert below and by
    // LigaCompensacaoAoTituloPagar, so the list is emptied before it is filled. The keys travel as
    // double, which is exact for whole numbers up to 2^53.
    LimpaClausulaIn(3);
    for (const QVariant& chave : escolhidos) InsereClausulaIn(3, chave.toDouble());
    // Each title only while the offer's own conditions still hold: one
    // another clerk settled or linked to this note meanwhile stops the whole
    // choice, and nothing is linked.
    db::Query insere(DataBaseName());
    // A title that no longer meets the conditions raises no error in this INSERT ... SELECT; it is
    // just left out, and only the row count shows it. SEQUENCIAL_TITULO_PAGAR starts as NULL, the
    // mark by which LigaCompensacaoAoTituloPagar finds links still waiting for a payable. Keep
    // these conditions in step with kSqlTitulos, or titles on offer could be refused here.
    insere.sql().setText(S(R"(INSERT /*PRG #1754*/ INTO ZELTA_MAT.NOTA_ENTRADA_COMPENSACAO
       (ID_NOTA_ENTRADA_COMPENSACAO, SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_TITULO_PAGAR)
SELECT NULL, :SEQUENCIAL_NOTA_ENTRADA, T.SEQUENCIAL_TITULO_RECEBER, NULL
  FROM ZELTA_FIN.TITULO_RECEBER T
 WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT CI.NUMERO FROM ZELTA.CLAUSULA_IN CI WHERE CI.CHAVE = 3)
   AND T.DATA_BAIXA IS NULL
   AND ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER, TRUNC(SYSDATE)) > 0
   AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_ENTRADA_COMPENSACAO NC
                    WHERE NC.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA
                      AND NC.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER)
 ORDER BY T.DATA_VENCIMENTO)"));
    insere.paramByName(S("SEQUENCIAL_NOTA_ENTRADA")).setValue(vSequencialNotaEntrada);
    {
        db::Transaction t(insere.database());
        insere.execSql();
        // Has to come before the commit: with 3 keys chosen and one title settled meanwhile, 2
        // rows are written, the counts differ and the transaction ends uncommitted.
        db::requireWrittenAll(insere.rowsAffected(), escolhidos.size());
        t.commit();
    }
    // Set only after the commit, so a true value means the links are stored.
    InseriuCompensacao = true;
    setModalResult(ui::mrOk);
    close();
}

void TF_Nota_Entrada_Detalhe_Titulos_Compensacao::B_SairClick(QObject*) {
    InseriuCompensacao = false;
    setModalResult(ui::mrCancel);
    close();
}

// Relies on the list under key 3 being the one btnAdicionaClick filled for this same note. An
// empty list expects 0 rows and writes 0, so the call then passes without changing anything.
void LigaCompensacaoAoTituloPagar(const QString& banco, const QVariant& nota, const QVariant& titulo) {
    db::Query liga(banco);
    liga.sql().setText(S("UPDATE /*PRG #1754*/ ZELTA_MAT.NOTA_ENTRADA_COMPENSACAO SET SEQUENCIAL_TITULO_PAGAR = :TITULO "
                         "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND SEQUENCIAL_TITULO_PAGAR IS NULL "
                         "AND SEQUENCIAL_TITULO_RECEBER IN (SELECT CI.NUMERO FROM ZELTA.CLAUSULA_IN CI WHERE CI.CHAVE = 3)"));
    liga.paramByName(S("TITULO")).setValue(titulo);
    liga.paramByName(S("NOTA")).setValue(nota);
    db::Transaction t(liga.database());
    // DISTINCT because the IN of the update touches a link once however often its key is listed:
    // keys 10, 10 and 11 count as 2, matching two updated rows.
    const qint64 escolhidos =
        db::Query::scalar(S("SELECT COUNT(DISTINCT CI.NUMERO) FROM ZELTA.CLAUSULA_IN CI WHERE CI.CHAVE = 3"), {}, 0, banco)
            .toLongLong();
    liga.execSql();
    // If 3 keys are listed and one link was removed or already has a payable, only 2 rows are
    // updated. Throwing ahead of the commit keeps those 2 from being stored.
    if (liga.rowsAffected() != escolhidos)
        throw Exception(S("Os títulos a receber escolhidos para compensação foram alterados por outro usuário enquanto os "
                          "títulos a pagar eram gerados. Nenhum foi vinculado ao título a pagar: verifique a compensação "
                          "da nota."));
    t.commit();
}

} // namespace zelta
