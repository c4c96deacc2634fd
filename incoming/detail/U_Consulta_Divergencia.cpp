// Dialogs around an incoming note's validation and payment: its open
// divergences, the justification of a write-off and the advance titles.
#include "incoming/detail/U_Consulta_Divergencia.h"

#include "frame/C_EntryGrid2.h"
#include "frame/U_ZELTA.h"
#include "payables/titles/U_Titulo_Pagar_TitulosNota.h"
#include "platform/db/Database.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Transaction.h"
#include "platform/core/Exception.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"

#include <QPlainTextEdit>

namespace zelta {

// Shows a note's open divergences, takes the text that justifies a write-off, and attaches a
// supplier's settled advance titles to the note. The two lists set their SQL in the constructor
// and load rows only when Abre binds the keys, so Abre has to come before the window is shown. The
// advance window also needs SequencialNotaEntrada from its caller, since Abre does not set it. It
// attaches titles one transaction at a time, then reloads its own list and calls
// AtualizaTitulosNota, when given, so the caller can refresh its titles too.
QString SqlDivergenciasAbertas() {
    // NVL counts a divergence with no SITUACAO as 'P': in SQL a null compared with 'R' is not
    // true, so without it such rows would drop out of the list. A single item occurrence pointing
    // at a divergence is enough to leave it out, whatever its SITUACAO.
    return QStringLiteral(
        "SELECT /*PRG #1754*/ D.ID_NOTA_ENTRADA_DIVERGENCIA, D.TIPO, D.DESCRICAO OCORRENCIA, D.VALOR_A, D.VALOR_B "
        "  FROM ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA D "
        " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA "
        "   AND NVL(D.SITUACAO, 'P') <> 'R' "
        "   AND NOT EXISTS (SELECT 1 FROM ZELTA_MAT.NOTA_ENTRADA_OCORR_ITEM O "
        "                    WHERE O.ID_NOTA_ENTRADA_DIVERGENCIA = D.ID_NOTA_ENTRADA_DIVERGENCIA) "
        " ORDER BY D.TIPO DESC, D.ID_NOTA_ENTRADA_DIVERGENCIA");
}

namespace {

void colunasDivergencia(ui::DataGrid* g) {
    g->setReadOnly(true);
    g->addColumn(QStringLiteral("colTipo"), QStringLiteral("TIPO"), QStringLiteral("Tipo"), 40);
    g->addColumn(QStringLiteral("colOcorrencia"), QStringLiteral("OCORRENCIA"), QStringLiteral("Ocorrência"), 420);
    g->addColumn(QStringLiteral("colValorA"), QStringLiteral("VALOR_A"), QStringLiteral("Valor A"), 110);
    g->addColumn(QStringLiteral("colValorB"), QStringLiteral("VALOR_B"), QStringLiteral("Valor B"), 110);
    // The grid holds the handler that captures it, so the pointer is used only while the grid
    // exists. PintaCelula is static and works from the grid alone, which lets this helper stay
    // outside the form.
    g->onDrawCell = [g](ui::GridCell& c) { TF_Consulta_Divergencia_Detalhe_Novo::PintaCelula(*g, c); };
}

} // namespace

// Q_Compra is declared ahead of DS_Compra in the class, so the query is built before the data
// source that points to it and destroyed after it. Keep that order when adding members.
TF_Consulta_Divergencia_Detalhe_Novo::TF_Consulta_Divergencia_Detalhe_Novo(QWidget* owner)
    : TF_Single_Form(owner), Q_Compra(DataBaseName(), QStringLiteral("Q_Compra")),
      DS_Compra(QStringLiteral("DS_Compra"), &Q_Compra) {
    setObjectName(QStringLiteral("F_Consulta_Divergencia_Detalhe_Novo"));
    setCaption(QStringLiteral("Detalhes Divergências"));
    Q_Compra.sql().setText(SqlDivergenciasAbertas());
    grdDivergencias = new ui::DataGrid(QStringLiteral("grdDivergencias"), this);
    grdDivergencias->setDataSource(&DS_Compra);
    colunasDivergencia(grdDivergencias);
    ClientLayout()->addWidget(grdDivergencias, 1);
    resize(760, 360);
    fireCreate();
}

void TF_Consulta_Divergencia_Detalhe_Novo::Abre(const QVariant& nota) {
    Q_Compra.open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota}});
}

void TF_Consulta_Divergencia_Detalhe_Novo::FormShow(QObject* sender) {
    TF_Single_Form::FormShow(sender);
    // Comes after the base handler, so the grid ends up with the focus even if the base places it
    // elsewhere.
    grdDivergencias->setFocus();
}

void TF_Consulta_Divergencia_Detalhe_Novo::PintaCelula(ui::DataGrid& grade, ui::GridCell& c) {
    // Selection wins over the type: the early return means a mandatory divergence loses its red
    // while it is selected.
    if (c.selected) {
        c.background = QColor(10, 36, 106);
        c.textColor = Qt::white;
        return;
    }
    // The type is read at the row being painted, not at the dataset's current record, because a
    // repaint covers many rows. Without a dataset the type stays empty and the text comes out
    // black.
    db::DataSet* ds = grade.dataSet();
    const QString tipo = ds ? ds->atRow(c.row, [ds] { return ds->fieldByName("TIPO").asString(); }) : QString();
    c.textColor = tipo == QLatin1String("O") ? QColor(Qt::red) : QColor(Qt::black);
}

TF_Consulta_Divergencia_Baixar::TF_Consulta_Divergencia_Baixar(QWidget* owner) : TFilter(owner) {
    setObjectName(QStringLiteral("F_Consulta_Divergencia_Baixar"));
    setCaption(QStringLiteral("Informe uma Justificativa..."));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // The column keeps 250 characters: longer text is stopped as it is typed.
    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = Memo1->toPlainText();
        if (t.size() <= 250) return;
        // setPlainText emits textChanged itself; blocking the signal keeps this handler from
        // running again inside its own correction.
        const QSignalBlocker bloqueio(Memo1);
        Memo1->setPlainText(t.left(250));
        QTextCursor c = Memo1->textCursor();
        // setPlainText leaves the cursor at the start of the text, so the next key typed would
        // land before the first character. A paste of 300 characters keeps the first 250 and puts
        // the cursor after the last of them.
        c.movePosition(QTextCursor::End);
        Memo1->setTextCursor(c);
    });
    ClientLayout()->addWidget(Memo1, 1);
    resize(460, 220);
    fireCreate();
}

// Reads the memo directly and returns the text untrimmed, so the caller has to ask while the
// dialog still exists.
QString TF_Consulta_Divergencia_Baixar::Justificativa() const { return Memo1->toPlainText(); }

// A refusal returns before the modal result is set and before the base handler runs, so an empty
// text never yields mrOk.
void TF_Consulta_Divergencia_Baixar::B_OKClick(QObject* sender) {
    // Only an empty text is refused; blanks are a justification the clerk chose to give.
    if (Memo1->toPlainText().isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Justificativa inválida !"), ui::mtError, ui::mbOK);
        Memo1->setFocus();
        return;
    }
    setModalResult(ui::mrOk);
    TFilter::B_OKClick(sender);
}

// The text is not checked or cleared here, so Justificativa still returns what was typed. Callers
// must go by the modal result and not by whether there is a text.
void TF_Consulta_Divergencia_Baixar::B_CancelaClick(QObject* sender) {
    setModalResult(ui::mrCancel);
    TFilter::B_CancelaClick(sender);
}

namespace {

// VALOR_ABERTO is the title's value less payments, compensations and reimbursements: 1000 with
// 300, 200 and 100 leaves 400 and is listed, while payments of 700 leave 0 and drop it. Each term
// has its NVL because one null would make the whole balance null and hide the title. The outer
// SELECT exists because the balance's alias cannot be used in the WHERE of its own query.
// Suppliers match by their own CGC, as head office, as branch or by a shared head office;
// companies match as themselves, branch, parent or sibling.
const char* const kSqlTitulosAdiantamento = R"(SELECT /*PRG #1754*/ X.* FROM (
SELECT T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_PAGAR, T.DATA_EMISSAO, T.NUMERO_TITULO,
       CASE WHEN NVL(AF.ANO_ORDEM_COMPRA, 0) <> 0 AND NVL(AF.NUMERO_ORDEM_COMPRA, 0) <> 0
            THEN AF.ANO_ORDEM_COMPRA || '/' || AF.NUMERO_ORDEM_COMPRA END OC,
       DECODE(T.ORIGEM, 'M', 'Materiais', 'T', 'Contratos', 'A', 'Adiantamento', 'D', 'Diversos', 'P', 'Previsões') DESCRICAO_ORIGEM,
       T.DATA_VENCIMENTO, T.VALOR,
       T.VALOR - (NVL((SELECT SUM(VN.VALOR_PAGO) FROM ZELTA_MAT.VENCIMENTOS_NOTA VN
                        WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0)
                  + NVL(ZELTA_FIN.PKG_TITULO_PAGAR.VALORCOMPENSACAOADIANTAMENTO(T.SEQUENCIAL_TITULO_PAGAR), 0)
                  + NVL(ZELTA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO(T.ID_ADIANTAMENTO_FORNECEDOR), 0)) VALOR_ABERTO,
       NVL((SELECT SUM(ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(AR.SEQUENCIAL_TITULO_RECEBER, SYSDATE))
              FROM ZELTA_FIN.ADIANTAMENTO_RESARCIMENTO AR
             WHERE AR.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0) RESSARCIMENTO_ABERTO,
       T.DATA_BAIXA, T.CODIGO_FORNECEDOR, F.RAZAO_SOCIAL RAZAO_SOCIAL_FORNECEDOR,
       AF.ANO_ORDEM_COMPRA, AF.NUMERO_ORDEM_COMPRA
  FROM ZELTA_FIN.TITULO_PAGAR T
  JOIN ZELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR
  LEFT JOIN ZELTA_FIN.ADIANTAMENTO_FORNECEDOR AF ON AF.ID_ADIANTAMENTO_FORNECEDOR = T.ID_ADIANTAMENTO_FORNECEDOR
 WHERE T.ORIGEM IN ('A', 'T')
   AND (F.CGC = :CGC_FORNECEDOR
        OR F.CGC_MATRIZ IN (SELECT S.CGC_MATRIZ FROM ZELTA_MAT.FORNECEDOR S WHERE S.CGC = :CGC_FORNECEDOR)
        OR F.CGC IN (SELECT S.CGC_MATRIZ FROM ZELTA_MAT.FORNECEDOR S WHERE S.CGC = :CGC_FORNECEDOR)
        OR F.CGC_MATRIZ = :CGC_FORNECEDOR)
   AND ((NOT EXISTS (SELECT 1 FROM ZELTA_MAT.VENCIMENTOS_NOTA VN WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR)
         AND T.SEQUENCIAL_NOTA_ENTRADA IS NULL)
        OR T.VALOR > NVL((SELECT SUM(VN.VALOR_PAGO) FROM ZELTA_MAT.VENCIMENTOS_NOTA VN
                           WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0)
                     + NVL(ZELTA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO(T.ID_ADIANTAMENTO_FORNECEDOR), 0))
   AND (T.CODIGO_EMPRESA = :CODIGO_EMPRESA
        OR T.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA_FILIAL FROM ZELTA_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA = :CODIGO_EMPRESA)
        OR T.CODIGO_EMPRESA IN (SELECT FI.CODIGO_EMPRESA FROM ZELTA_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)
        OR T.CODIGO_EMPRESA IN (SELECT F2.CODIGO_EMPRESA_FILIAL FROM ZELTA_FIS.FILIAL F1, ZELTA_FIS.FILIAL F2
                                 WHERE F1.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA AND F2.CODIGO_EMPRESA = F1.CODIGO_EMPRESA))
) X
 WHERE X.VALOR_ABERTO > 0
 ORDER BY X.ANO_ORDEM_COMPRA, X.NUMERO_ORDEM_COMPRA, X.SEQUENCIAL_TITULO_PAGAR)";

} // namespace

TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::TF_Nota_Entrada_Detalhe_Titulo_Adiantamento(QWidget* owner)
    : TF_Single_Form(owner), Q_Titulo_Adiantamento(DataBaseName(), QStringLiteral("Q_Titulo_Adiantamento")),
      DS_Titulo_Adiantamento(QStringLiteral("DS_Titulo_Adiantamento"), &Q_Titulo_Adiantamento) {
    setObjectName(QStringLiteral("F_Nota_Entrada_Detalhe_Titulo_Adiantamento"));
    setCaption(QStringLiteral("Titulo Adiantamento"));
    Q_Titulo_Adiantamento.sql().setText(QString::fromUtf8(kSqlTitulosAdiantamento));
    // Set before the first opening and run again at each reopening, since the fields to be
    // formatted come with the open query. A column missing from the result is skipped.
    Q_Titulo_Adiantamento.afterOpen = [](db::DataSet& q) {
        for (const char* c : {"VALOR", "VALOR_ABERTO", "RESSARCIMENTO_ABERTO"})
            if (db::Field* f = q.findField(QString::fromLatin1(c))) ui::setValueKind(*f, ui::ValueKind::Money);
    };
    grdTitulos = new ui::DataGrid(QStringLiteral("grdTitulos"), this);
    grdTitulos->setReadOnly(true);
    grdTitulos->setMultiSelect(true);
    grdTitulos->setDataSource(&DS_Titulo_Adiantamento);
    // The columns carry no name of their own; each gets the prefix "col" plus its field, so OC
    // becomes colOC, the name FormShow looks up. Renaming that field here means changing it there
    // as well.
    static const ui::ColumnSpec colunas[] = {
        {nullptr, "CODIGO_EMPRESA", "Empresa", 60},
        {nullptr, "DATA_EMISSAO", "Data Emissão", 90},
        {nullptr, "NUMERO_TITULO", "Número Título", 100},
        {nullptr, "OC", "Ordem Compra", 90},
        {nullptr, "DESCRICAO_ORIGEM", "Origem", 90},
        {nullptr, "DATA_VENCIMENTO", "Vencimento", 90},
        {nullptr, "VALOR", "Valor Título", 100},
        {nullptr, "VALOR_ABERTO", "Valor Aberto", 100},
        {nullptr, "RESSARCIMENTO_ABERTO", "Ressarcimento em Aberto", 150},
        {nullptr, "DATA_BAIXA", "Data Liquidação", 100},
        {nullptr, "CODIGO_FORNECEDOR", "Fornecedor", 80},
        {nullptr, "RAZAO_SOCIAL_FORNECEDOR", "Razão Social", 220},
    };
    grdTitulos->addColumns(colunas, QStringLiteral("col"));
    grdTitulos->onTitleClick = [](QObject*, ui::GridColumn* coluna) { OrdenaPorColuna(coluna); };
    ClientLayout()->addWidget(grdTitulos, 1);
    SpeedButton1 = AdicionaBotao(QStringLiteral("SpeedButton1"), QStringLiteral("Adiciona no Vencimento"));
    ui::bindClick(SpeedButton1, this, &TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::SpeedButton1Click);
    resize(1180, 420);
    fireCreate();
}

// Both keys are kept so that the list can be reopened with them after titles are attached.
void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::Abre(const QVariant& cgcFornecedor, const QVariant& empresa) {
    CGC_FORNECEDOR = cgcFornecedor;
    CODIGO_EMPRESA = empresa;
    Q_Titulo_Adiantamento.open({{QStringLiteral("CGC_FORNECEDOR"), cgcFornecedor}, {QStringLiteral("CODIGO_EMPRESA"), empresa}});
}

void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::FormShow(QObject* sender) {
    TF_Single_Form::FormShow(sender);
    // The purchase order column shows only if some row has one. OC is filled only when year and
    // number are both non-zero: 2024 and 153 give "2024/153", while 2024 with number 0 gives null.
    // The scan stops at the first hit. It runs only when the window is shown, so a later reload
    // leaves the column as it was.
    bool comOrdem = false;
    for (int i = 0; i < Q_Titulo_Adiantamento.rowCount() && !comOrdem; ++i)
        comOrdem = !Q_Titulo_Adiantamento.atRow(i, [this] {
                        return Q_Titulo_Adiantamento.fieldByName("OC").asString().trimmed();
                    }).isEmpty();
    grdTitulos->column(QStringLiteral("colOC"))->setVisible(comOrdem);
    // The window may be shown before Abre has opened the query, and then there is no row to go to.
    if (Q_Titulo_Adiantamento.active()) Q_Titulo_Adiantamento.first();
}

// Attaches the selected titles one by one and stops at the first that fails. With rows 2, 5 and 7
// chosen and 5 unsettled, 2 is already committed, 5 is reported and 7 is not tried.
void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento::SpeedButton1Click(QObject*) {
    const QList<db::Bookmark> escolhidos = grdTitulos->selectedBookmarks();
    if (escolhidos.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO: É necessário selecionar o(s) Titulo(s) !"), ui::mtError, ui::mbOK);
        grdTitulos->setFocus();
        return;
    }
    // Rows in the grid's order; each attachment stands on its own, so the
    // ones before an unsettled title stay attached.
    QList<int> linhas;
    // Bookmarks become row numbers before anything is written, and those numbers hold only for the
    // result now open.
    for (const db::Bookmark& b : escolhidos) linhas << Q_Titulo_Adiantamento.rowOf(b);
    std::sort(linhas.begin(), linhas.end());
    // Reopens the query, which makes the remaining row numbers stale. It is therefore called only
    // where the method is about to end, never before another pass of the loop.
    const auto atualiza = [this] {
        Abre(CGC_FORNECEDOR, CODIGO_EMPRESA);
        if (AtualizaTitulosNota) AtualizaTitulosNota();
    };
    for (int linha : linhas) {
        // A negative number stands for no row in the open result, so that bookmark is passed over.
        if (linha < 0) continue;
        // The values are copied out of the row, so the number is still there for the message after
        // atualiza has reloaded the list.
        const auto [baixa, titulo, numero] = Q_Titulo_Adiantamento.atRow(linha, [this] {
            return std::make_tuple(Q_Titulo_Adiantamento.fieldByName("DATA_BAIXA").value(),
                                   Q_Titulo_Adiantamento.fieldByName("SEQUENCIAL_TITULO_PAGAR").value(),
                                   Q_Titulo_Adiantamento.fieldByName("NUMERO_TITULO").asString());
        });
        if (baixa.isNull()) {
            atualiza();
            ui::Dialogs::messageDlg(QStringLiteral("O adiantamento não está liquidado! Efetue a liquidação deste título (") + numero +
                                        QStringLiteral(") para poder inclui-lo nos Vencimentos desta Nota!"),
                                    ui::mtError, ui::mbOK);
            return;
        }
        // Linked and measured in one transaction: another clerk may have covered the note meanwhile.
        db::Transaction transacao(*db::Database::find(DataBaseName()));
        db::Query q(DataBaseName());
        // Only while still settled, as the list showed it: one whose settlement
        // another clerk reversed meanwhile is told and stays out.
        q.sql().setText(QStringLiteral("UPDATE /*PRG #1754*/ ZELTA_FIN.TITULO_PAGAR SET SEQUENCIAL_NOTA_ENTRADA = :NOTA "
                                       "WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO AND DATA_BAIXA IS NOT NULL"));
        q.paramByName(QStringLiteral("NOTA")).setValue(SequencialNotaEntrada);
        q.paramByName(QStringLiteral("TITULO")).setValue(titulo);
        q.execSql();
        // The link is already written when the checks run, so the note's titles are measured with
        // this one included. An Exception from either check undoes this title alone.
        try {
            db::requireWritten(q,
                               QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_FIN.TITULO_PAGAR "
                                              "WHERE SEQUENCIAL_TITULO_PAGAR = :TITULO"),
                               {{QStringLiteral("TITULO"), titulo}});
            titulos_pagar::RecusaTitulosAcimaDaNota(SequencialNotaEntrada, DataBaseName());
        } catch (const Exception& e) {
            // Rolled back first, so the reloaded list does not show the refused link and the
            // title's row is not kept locked while the message waits for the clerk.
            transacao.rollback();
            atualiza();
            ui::Dialogs::messageDlg(e.message(), ui::mtError, ui::mbOK);
            return;
        }
        // Committed inside the loop, so a failure on a later title cannot undo this one.
        transacao.commit();
    }
    atualiza();
}

} // namespace zelta
