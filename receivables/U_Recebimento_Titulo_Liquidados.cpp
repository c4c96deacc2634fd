// The settled-titles tab of the settlement window: the settlements recorded
// in a period, one line per direct settlement, bank movement, pre-dated
// cheque or conversion, with the titles of the current line.
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Transaction.h"
#include "receivables/U_RRelatorioNotaPromissoria.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Dialogs.h"
#include "receivables/U_Recebimento_Titulo.h"
#include "receivables/U_Recebimento_Titulo_Banco_Detalhe.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zelta {

namespace {

const QString kMascara = ui::valueMask(ui::ValueKind::Money);

// Kinds with RECEBER = 1 that the user may use, the company and local
// company of the title, and the period are common to every branch.
const char* const kFiltroComum =
    "   AND TB.RECEBER = 1 AND ZELTA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(TB.CODIGO_TIPO_BAIXA) = 1"
    "   AND T.CODIGO_EMPRESA = DECODE(:EMPRESA, 0, T.CODIGO_EMPRESA, :EMPRESA)"
    "   AND T.CODIGO_EMPRESA_LOCAL = :LOCAL";

QString sqlBaixa() {
    const QString comum = QString::fromLatin1(kFiltroComum);
    return QStringLiteral(
               "SELECT V.*, SUM(V.VALOR) OVER() VALOR_TOTAL, COUNT(1) OVER() QUANTIDADE_TOTAL FROM ("
               " SELECT DISTINCT RF.DATA DATA, 'T I T' ESPECIE, T.NUMERO_TITULO DOCUMENTO, RF.VALOR_LIQUIDO VALOR,"
               "        RF.SEQUENCIAL_RECEBIMENTO_FATURA, T.SEQUENCIAL_TITULO_RECEBER TITULO, 0 MOVIMENTO_BANCARIO,"
               "        0 CHEQUE_PRE, TB.DESCRICAO DESCRICAO_HISTORICO, RF.CODIGO_TIPO_BAIXA"
               "   FROM ZELTA_FIN.RECEBIMENTO_FATURA RF, ZELTA_FIN.TITULO_RECEBER T, ZELTA_FIN.TIPO_BAIXA TB"
               "  WHERE T.SEQUENCIAL_TITULO_RECEBER = RF.SEQUENCIAL_TITULO_RECEBER"
               "    AND TB.CODIGO_TIPO_BAIXA = RF.CODIGO_TIPO_BAIXA AND TB.TIPO <> 'V'"
               "    AND RF.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL") +
           comum +
           QStringLiteral(
               " UNION"
               " SELECT DISTINCT TRUNC(M.DATA), TO_CHAR(M.CODIGO_ESPECIE_MOVIMENTO), M.DOCUMENTO, M.VALOR, 0, 0,"
               "        M.SEQUENCIAL_MOVIMENTO_BANCARIO, 0, H.DESCRICAO, RT.CODIGO_TIPO_BAIXA"
               "   FROM ZELTA_FIN.RECEBIMENTO_TITULO RT, ZELTA_FIN.MOVIMENTO_BANCARIO M, ZELTA_FIN.TITULO_RECEBER T,"
               "        ZELTA_FIN.TIPO_BAIXA TB, ZELTA_FIN.HISTORICO_BANCARIO H"
               "  WHERE M.SEQUENCIAL_MOVIMENTO_BANCARIO = RT.SEQUENCIAL_MOVIMENTO_BANCARIO"
               "    AND T.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER"
               "    AND TB.CODIGO_TIPO_BAIXA = RT.CODIGO_TIPO_BAIXA"
               "    AND H.CODIGO_HISTORICO_BANCARIO (+) = M.CODIGO_HISTORICO"
               "    AND (T.VALOR_RECEBIDO <> 0 OR T.VALOR_RECEBIDO IS NOT NULL)"
               "    AND RT.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL") +
           comum +
           QStringLiteral(
               " UNION"
               " SELECT DISTINCT TRUNC(C.DATA), 'P R E', TO_CHAR(C.NUMERO_CHEQUE), C.VALOR, 0, 0, 0,"
               "        C.SEQUENCIAL_CHEQUE_PRE, TB.DESCRICAO, RC.CODIGO_TIPO_BAIXA"
               "   FROM ZELTA_FIN.RECEBIMENTO_TITULO_CHEQUE RC, ZELTA_FIN.LINK_RECEBIMENTO_CHEQUE L,"
               "        ZELTA_FIN.CHEQUE_PRE C, ZELTA_FIN.TITULO_RECEBER T, ZELTA_FIN.TIPO_BAIXA TB"
               "  WHERE L.ID_RECEBIMENTO_TITULO_CHEQUE = RC.ID_RECEBIMENTO_TITULO_CHEQUE"
               "    AND C.SEQUENCIAL_CHEQUE_PRE = L.SEQUENCIAL_CHEQUE_PRE"
               "    AND T.SEQUENCIAL_TITULO_RECEBER = RC.SEQUENCIAL_TITULO_RECEBER"
               "    AND TB.CODIGO_TIPO_BAIXA = RC.CODIGO_TIPO_BAIXA"
               "    AND (T.VALOR_RECEBIDO <> 0 OR T.VALOR_RECEBIDO IS NOT NULL)"
               "    AND RC.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL") +
           comum +
           QStringLiteral(
               " UNION"
               " SELECT DISTINCT CV.DATA, 'CONV.', TO_CHAR(CV.SEQUENCIAL_CONVERSAO),"
               "        (SELECT SUM(D.VALOR) FROM ZELTA_FIN.ITEM_CONVERSAO_RECEBER ID, ZELTA_FIN.TITULO_RECEBER D"
               "          WHERE ID.SEQUENCIAL_CONVERSAO = CV.SEQUENCIAL_CONVERSAO"
               "            AND D.SEQUENCIAL_TITULO_RECEBER = ID.SEQUENCIAL_TITULO_DESTINO),"
               "        CV.SEQUENCIAL_CONVERSAO, 0, 0, 0, 'CONVERSÃO DE TÍTULOS', RF.CODIGO_TIPO_BAIXA"
               "   FROM ZELTA_FIN.CONVERSAO_TITULO_RECEBER CV, ZELTA_FIN.ITEM_CONVERSAO_RECEBER I,"
               "        ZELTA_FIN.TITULO_RECEBER T, ZELTA_FIN.RECEBIMENTO_FATURA RF, ZELTA_FIN.TIPO_BAIXA TB"
               "  WHERE I.SEQUENCIAL_CONVERSAO = CV.SEQUENCIAL_CONVERSAO"
               "    AND T.SEQUENCIAL_TITULO_RECEBER = I.SEQUENCIAL_TITULO_ORIGEM"
               "    AND RF.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
               "    AND TB.CODIGO_TIPO_BAIXA = RF.CODIGO_TIPO_BAIXA AND TB.TIPO = 'V'"
               "    AND CV.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL") +
           comum +
           QStringLiteral(
               ") V WHERE CODIGO_TIPO_BAIXA = DECODE(:TIPO_BAIXA, 0, CODIGO_TIPO_BAIXA, :TIPO_BAIXA)"
               " ORDER BY DATA");
}

// The title lines of a settlement: `origem` names the rows, `condicao` picks them.
QString sqlTitulos(const char* origem, const char* condicao, const char* chave) {
    return QStringLiteral(
               "SELECT %3 CHAVE_LINHA, E.CODIGO_ESPECIE, T.NUMERO_TITULO, T.SEQUENCIAL_TITULO_RECEBER, "
               "T.CODIGO_CLIENTE,"
               " SUBSTR(ZELTA_FIN.DESCRICAO_TITULO_RECEBER(T.SEQUENCIAL_TITULO_RECEBER),0,40) DESCRICAO,"
               " R.VALOR_BRUTO, NVL(R.ACRESCIMO1, 0) + NVL(R.ACRESCIMO2, 0) ACRESCIMOS,"
               " NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0) DESCONTOS, R.VALOR_LIQUIDO"
               " FROM %1, ZELTA_FIN.TITULO_RECEBER T, ZELTA_FIN.ESPECIE_TITULO E"
               " WHERE T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER"
               " AND E.SEQUENCIAL_ESPECIE_TITULO (+) = T.SEQUENCIAL_ESPECIE_TITULO AND %2"
               " ORDER BY E.CODIGO_ESPECIE, T.NUMERO_TITULO")
        .arg(QString::fromLatin1(origem), QString::fromLatin1(condicao), QString::fromLatin1(chave));
}

QLabel* rotulo(const char* nome, QWidget* pai) {
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

} // namespace

void TF_Recebimento_Titulo::MontaLiquidados() {
    TabSheet2 = new QWidget(PageControl1);
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Títulos Liquidados"));
    ZozazoDateTimeEdit1 = new ui::DateEdit(QStringLiteral("ZozazoDateTimeEdit1"), TabSheet2);
    ZozazoDateTimeEdit2 = new ui::DateEdit(QStringLiteral("ZozazoDateTimeEdit2"), TabSheet2);
    DBLookupComboBox2 = new QComboBox(TabSheet2);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    DBLookupComboBox2->setMinimumWidth(260);
    // Wide enough for the longest kind it lists, which the query fills later.
    DBLookupComboBox2->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    SpeedButton1 = new ui::SpeedButton(QStringLiteral("SpeedButton1"), QStringLiteral("&Executa"), TabSheet2);
    auto* v = new QVBoxLayout(TabSheet2);
    v->addWidget(LinhaControles(
        TabSheet2, {new QLabel(QStringLiteral("Período"), TabSheet2), ZozazoDateTimeEdit1, ZozazoDateTimeEdit2,
                    new QLabel(QStringLiteral("Tipo Baixa"), TabSheet2), DBLookupComboBox2, SpeedButton1}));
    v->addWidget(new QLabel(QStringLiteral("Movimento"), TabSheet2));
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), TabSheet2);
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(&DS_Baixa);
    const ui::ColumnSpec linhas[] = {
        {nullptr, "DATA", "Data", 80},
        {nullptr, "CODIGO_TIPO_BAIXA", "Tipo", 50},
        {nullptr, "ESPECIE", "Esp.", 50},
        {nullptr, "DOCUMENTO", "Documento", 100},
        {nullptr, "DESCRICAO_HISTORICO", "Histórico", 230},
        {nullptr, "VALOR", "Valor", 100},
    };
    DBGrid1->addColumns(linhas, QStringLiteral("DBGrid1_"));
    v->addWidget(DBGrid1, 1);
    b_cancelar = new ui::SpeedButton(QStringLiteral("b_cancelar"), QStringLiteral("C&ancelar"), TabSheet2);
    B_Imprime_Conversao =
        new ui::SpeedButton(QStringLiteral("B_Imprime_Conversao"), QStringLiteral("Im&prime"), TabSheet2);
    Label_Valor_Total = rotulo("Label_Valor_Total", TabSheet2);
    Label_Quantidade = rotulo("Label_Quantidade", TabSheet2);
    v->addWidget(LinhaControles(
        TabSheet2, {b_cancelar, B_Imprime_Conversao, new QLabel(QStringLiteral("Valor Total"), TabSheet2),
                    Label_Valor_Total, new QLabel(QStringLiteral("Quantidade"), TabSheet2), Label_Quantidade}));
    v->addWidget(new QLabel(QStringLiteral("Detalhes do Movimento"), TabSheet2));
    DBGrid2 = new ui::DataGrid(QStringLiteral("DBGrid2"), TabSheet2);
    DBGrid2->setReadOnly(true);
    DBGrid2->setDataSource(&DS_Titulos_Baixa);
    const ui::ColumnSpec titulos[] = {
        {nullptr, "CODIGO_ESPECIE", "Espécie", 55}, {nullptr, "NUMERO_TITULO", "Título", 90},
        {nullptr, "CODIGO_CLIENTE", "Cliente", 60}, {nullptr, "DESCRICAO", "Sacado", 220},
        {nullptr, "VALOR_BRUTO", "Bruto", 90},      {nullptr, "ACRESCIMOS", "Acrésc.", 80},
        {nullptr, "DESCONTOS", "Desc.", 80},        {nullptr, "VALOR_LIQUIDO", "Líquido", 90},
    };
    DBGrid2->addColumns(titulos, QStringLiteral("DBGrid2_"));
    DBGrid2->onDrawCell = [](ui::GridCell& cell) {
        if (cell.column && cell.column->fieldName() == QLatin1String("VALOR_LIQUIDO"))
            cell.background = QColor(0xFF, 0xFF, 0xE1);
    };
    v->addWidget(DBGrid2, 1);
    SpeedButton2 = new ui::SpeedButton(QStringLiteral("SpeedButton2"), QStringLiteral("Ca&ncelar"), TabSheet2);
    b_modifica = new ui::SpeedButton(QStringLiteral("b_modifica"), QStringLiteral("&Modifica"), TabSheet2);
    v->addWidget(LinhaControles(TabSheet2, {SpeedButton2, b_modifica}));
    b_cancelar->setEnabled(false);
    B_Imprime_Conversao->setVisible(false);
    SpeedButton2->setEnabled(false);
    b_modifica->setEnabled(false);

    Q_Baixa.sql().setText(sqlBaixa());
    Q_Baixa.afterOpen = [this](db::DataSet& d) {
        for (const char* c : {"VALOR", "VALOR_TOTAL"})
            if (db::Field* f = d.findField(QString::fromLatin1(c))) f->setDisplayFormat(kMascara);
        const bool linhas = !d.isEmpty();
        b_cancelar->setEnabled(linhas && permite_cancelar == 1);
        b_modifica->setEnabled(linhas);
        Label_Valor_Total->setText(linhas ? d.fieldByName("VALOR_TOTAL").displayText()
                                          : core::formatFloat(kMascara, core::Decimal(0)));
        Label_Quantidade->setText(linhas ? d.fieldByName("QUANTIDADE_TOTAL").asString() : QStringLiteral("0"));
        if (!linhas) Q_Titulos_Baixa.close();
        Q_BaixaAfterScroll();
    };
    Q_Baixa.afterScroll = [this](db::DataSet&) { Q_BaixaAfterScroll(); };
    Q_Titulos_Baixa.afterOpen = [](db::DataSet& d) {
        for (const char* c : {"VALOR_BRUTO", "ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO"})
            if (db::Field* f = d.findField(QString::fromLatin1(c))) ui::setValueKind(*f, ui::ValueKind::Money);
    };
    connect(PageControl1, &QTabWidget::currentChanged, this,
            [this] { ui::runGuarded(this, [this] { PageControl1Change(); }); });
    ui::bindClick(SpeedButton1, this, &TF_Recebimento_Titulo::SpeedButton1Click);
    ui::bindClick(b_cancelar, this, &TF_Recebimento_Titulo::b_cancelarClick);
    ui::bindClick(SpeedButton2, this, &TF_Recebimento_Titulo::SpeedButton2Click);
    ui::bindClick(b_modifica, this, &TF_Recebimento_Titulo::b_modificaClick);
    ui::bindClick(B_Imprime_Conversao, this, &TF_Recebimento_Titulo::B_Imprime_ConversaoClick);
    DBGrid2->onDblClick = [this](QObject*) {
        if (b_modifica->isEnabled() && b_modifica->isVisible()) ui::performClick(b_modifica);
    };
}

void TF_Recebimento_Titulo::PageControl1Change() {
    if (PageControl1->currentWidget() == TabSheet1) {
        b_detalhes->setEnabled(Q_Titulo_Aberto.active() && !Q_Titulo_Aberto.isEmpty());
        return;
    }
    b_detalhes->setEnabled(false);
    if (ComboBox1->currentIndex() == 3 && ZozazoDateTimeEdit1->isEmpty() && ZozazoDateTimeEdit2->isEmpty()) {
        ZozazoDateTimeEdit1->setDate(DateEdit1->date());
        ZozazoDateTimeEdit2->setDate(DateEdit2->date());
    }
    if (!tiposAbertos_) {
        tiposAbertos_ = true;
        DBLookupComboBox2->clear();
        DBLookupComboBox2->addItem(QStringLiteral("<Todos>"), 0);
        db::Query q(DataBaseName(), QStringLiteral("Q_Tipo_Baixa"));
        q.open(
            QStringLiteral("select codigo_tipo_baixa, descricao from zelta_fin.tipo_baixa"
                           " WHERE Tipo in ('C', 'B', 'N', 'D', 'F', 'V' ) AND RECEBER = 1"
                           " AND ZELTA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(codigo_tipo_baixa) = 1"
                           " ORDER BY codigo_tipo_baixa"));
        for (q.first(); !q.eof(); q.next())
            DBLookupComboBox2->addItem(q.fieldByName("DESCRICAO").asString() + QStringLiteral(" - ") +
                                           q.fieldByName("CODIGO_TIPO_BAIXA").asString(),
                                       q.fieldByName("CODIGO_TIPO_BAIXA").asInteger());
        DBLookupComboBox2->setCurrentIndex(0);
    }
    if (!Q_Baixa.active() && !ZozazoDateTimeEdit1->isEmpty() && !ZozazoDateTimeEdit2->isEmpty()) SpeedButton1Click();
}

void TF_Recebimento_Titulo::SpeedButton1Click() {
    Q_Baixa.close();
    Q_Baixa.paramByName(QStringLiteral("DATA_INICIAL")).setValue(QDateTime(ZozazoDateTimeEdit1->date(), QTime()));
    Q_Baixa.paramByName(QStringLiteral("DATA_FINAL"))
        .setValue(QDateTime(ZozazoDateTimeEdit2->date(), QTime(23, 59, 59)));
    Q_Baixa.paramByName(QStringLiteral("EMPRESA")).setValue(EmpresaDe(DBLookupComboBox3));
    Q_Baixa.paramByName(QStringLiteral("LOCAL")).setValue(EmpresaBaixa());
    Q_Baixa.paramByName(QStringLiteral("TIPO_BAIXA"))
        .setValue(DBLookupComboBox2->currentIndex() < 0 ? 0 : DBLookupComboBox2->currentData().toInt());
    Q_Baixa.open();
}

TF_Recebimento_Titulo::TipoLinha TF_Recebimento_Titulo::TipoLinhaAtual() const {
    if (!Q_Baixa.active() || Q_Baixa.isEmpty()) return TipoLinha::Nenhuma;
    if (Q_Baixa.fieldByName("TITULO").asInteger() != 0) return TipoLinha::Direta;
    if (Q_Baixa.fieldByName("MOVIMENTO_BANCARIO").asInteger() != 0) return TipoLinha::Banco;
    if (Q_Baixa.fieldByName("CHEQUE_PRE").asInteger() != 0) return TipoLinha::Cheque;
    if (Q_Baixa.fieldByName("SEQUENCIAL_RECEBIMENTO_FATURA").asInteger() != 0) return TipoLinha::Conversao;
    return TipoLinha::Nenhuma;
}

void TF_Recebimento_Titulo::Q_BaixaAfterScroll() {
    const TipoLinha tipo = TipoLinhaAtual();
    Q_Titulos_Baixa.close();
    QString sql;
    QVariant chave;
    switch (tipo) {
    case TipoLinha::Direta:
        sql = sqlTitulos("ZELTA_FIN.RECEBIMENTO_FATURA R", "R.SEQUENCIAL_RECEBIMENTO_FATURA = :CHAVE",
                         "R.SEQUENCIAL_RECEBIMENTO_FATURA");
        chave = Q_Baixa.fieldByName("SEQUENCIAL_RECEBIMENTO_FATURA").value();
        break;
    case TipoLinha::Banco:
        sql = sqlTitulos("ZELTA_FIN.RECEBIMENTO_TITULO R", "R.SEQUENCIAL_MOVIMENTO_BANCARIO = :CHAVE",
                         "R.SEQUENCIAL_MOVIMENTO_BANCARIO");
        chave = Q_Baixa.fieldByName("MOVIMENTO_BANCARIO").value();
        break;
    case TipoLinha::Cheque:
        sql = sqlTitulos("ZELTA_FIN.RECEBIMENTO_TITULO_CHEQUE R",
                         "R.ID_RECEBIMENTO_TITULO_CHEQUE IN (SELECT L.ID_RECEBIMENTO_TITULO_CHEQUE FROM"
                         " ZELTA_FIN.LINK_RECEBIMENTO_CHEQUE L WHERE L.SEQUENCIAL_CHEQUE_PRE = :CHAVE)",
                         "R.ID_RECEBIMENTO_TITULO_CHEQUE");
        chave = Q_Baixa.fieldByName("CHEQUE_PRE").value();
        break;
    case TipoLinha::Conversao:
        sql = sqlTitulos("ZELTA_FIN.RECEBIMENTO_FATURA R",
                         "R.SEQUENCIAL_TITULO_RECEBER IN (SELECT I.SEQUENCIAL_TITULO_ORIGEM FROM"
                         " ZELTA_FIN.ITEM_CONVERSAO_RECEBER I WHERE I.SEQUENCIAL_CONVERSAO = :CHAVE)",
                         "R.SEQUENCIAL_RECEBIMENTO_FATURA");
        chave = Q_Baixa.fieldByName("SEQUENCIAL_RECEBIMENTO_FATURA").value();
        break;
    case TipoLinha::Nenhuma:
        break;
    }
    b_modifica->setEnabled(tipo != TipoLinha::Nenhuma && tipo != TipoLinha::Conversao);
    SpeedButton2->setEnabled(tipo == TipoLinha::Banco && permite_cancelar == 1);
    B_Imprime_Conversao->setVisible(tipo == TipoLinha::Conversao);
    if (sql.isEmpty()) return;
    Q_Titulos_Baixa.sql().setText(sql);
    Q_Titulos_Baixa.paramByName(QStringLiteral("CHAVE")).setValue(chave);
    Q_Titulos_Baixa.open();
}

void TF_Recebimento_Titulo::b_cancelarClick() {
    const TipoLinha tipo = TipoLinhaAtual();
    if (tipo == TipoLinha::Nenhuma) return;
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja Realmente Cancelar a Baixa ?"), ui::mtConfirmation,
                                ui::mbYesNo) != ui::mrYes)
        return;
    // One unit, committed or rolled back here, also in return mode.
    {
        db::Transaction t(Q_Baixa.database());
        // A conversion's line carries its key where a direct one carries the settlement row.
        const char* coluna = tipo == TipoLinha::Banco    ? "MOVIMENTO_BANCARIO"
                             : tipo == TipoLinha::Cheque ? "CHEQUE_PRE"
                                                         : "SEQUENCIAL_RECEBIMENTO_FATURA";
        const QVariant chave = Q_Baixa.fieldByName(QString::fromLatin1(coluna)).value();
        DesfazBaixa(tipo, chave);
        t.commit();
    }
    Reativa_Sql();
    SpeedButton1Click();
}

void TF_Recebimento_Titulo::DesfazBaixa(TipoLinha tipo, const QVariant& chave) {
    db::Query q(DataBaseName());
    auto executa = [&](const char* sql, const char* nome) {
        q.sql().setText(QString::fromLatin1(sql));
        q.paramByName(QString::fromLatin1(nome)).setValue(chave);
        q.execSql();
    };
    // The settlement as the list read it: one another clerk cancelled meanwhile
    // stops the unit. Its rows (a deposit's receipts, a conversion's items) go
    // first, then its own row, run and counted here.
    auto contada = [&](const char* sql, const char* tabela, const char* nome) {
        executa(sql, nome);
        db::requireWritten(q,
                           QStringLiteral("SELECT COUNT(*) FROM zelta_fin.%1 WHERE %2 = :%2")
                               .arg(QString::fromLatin1(tabela), QString::fromLatin1(nome)),
                           {{QString::fromLatin1(nome), chave}});
    };
    if (tipo == TipoLinha::Direta) {
        contada(
            "delete from zelta_fin.recebimento_fatura"
            " where sequencial_recebimento_fatura = :sequencial_recebimento_fatura",
            "recebimento_fatura", "sequencial_recebimento_fatura");
    } else if (tipo == TipoLinha::Banco) {
        executa(
            "delete from zelta_fin.recebimento_titulo"
            " where sequencial_movimento_bancario = :sequencial_movimento_bancario",
            "sequencial_movimento_bancario");
        contada(
            "delete from zelta_fin.movimento_bancario"
            " where sequencial_movimento_bancario = :sequencial_movimento_bancario",
            "movimento_bancario", "sequencial_movimento_bancario");
    } else if (tipo == TipoLinha::Cheque) {
        // A cheque the server refuses to delete leaves everything as it was.
        executa("BEGIN zelta_fin.pkg_cheque_pre.excluir(:sequencial_cheque_pre); END;", "sequencial_cheque_pre");
    } else if (tipo == TipoLinha::Conversao) {
        executa("delete from zelta_fin.item_conversao_receber i where i.sequencial_conversao = :sequencial_conversao",
                "sequencial_conversao");
        contada(
            "delete from zelta_fin.conversao_titulo_receber c where c.sequencial_conversao = "
            ":sequencial_conversao",
            "conversao_titulo_receber", "sequencial_conversao");
    }
}

QVariant TF_Recebimento_Titulo::ExecucaoBaixa() const { return execucao.isEmpty() ? QVariant() : QVariant(execucao); }

QList<TF_Recebimento_Titulo::Baixa> TF_Recebimento_Titulo::BaixasDaExecucao(const QString& execucao) {
    // The keys the settled-titles tab lists each settlement by, of the rows the run marked.
    static const struct {
        TipoLinha tipo;
        const char* sql;
    } kBaixas[] = {
        {TipoLinha::Direta,
         "SELECT SEQUENCIAL_RECEBIMENTO_FATURA FROM ZELTA_FIN.RECEBIMENTO_FATURA WHERE ID_EXECUCAO_BAIXA = :EXECUCAO"
         " ORDER BY 1"},
        {TipoLinha::Banco,
         "SELECT SEQUENCIAL_MOVIMENTO_BANCARIO FROM ZELTA_FIN.MOVIMENTO_BANCARIO WHERE ID_EXECUCAO_BAIXA = :EXECUCAO"
         " ORDER BY 1"},
        {TipoLinha::Cheque,
         "SELECT DISTINCT L.SEQUENCIAL_CHEQUE_PRE FROM ZELTA_FIN.RECEBIMENTO_TITULO_CHEQUE RC,"
         " ZELTA_FIN.LINK_RECEBIMENTO_CHEQUE L WHERE L.ID_RECEBIMENTO_TITULO_CHEQUE = RC.ID_RECEBIMENTO_TITULO_CHEQUE"
         " AND RC.ID_EXECUCAO_BAIXA = :EXECUCAO ORDER BY 1"},
        {TipoLinha::Conversao,
         "SELECT SEQUENCIAL_CONVERSAO FROM ZELTA_FIN.CONVERSAO_TITULO_RECEBER WHERE ID_EXECUCAO_BAIXA = :EXECUCAO"
         " ORDER BY 1"},
    };
    QList<Baixa> baixas;
    if (execucao.isEmpty()) return baixas;
    for (const auto& b : kBaixas) {
        db::Query q(DataBaseName());
        q.open(QString::fromLatin1(b.sql), {{QStringLiteral("EXECUCAO"), execucao}});
        for (q.first(); !q.eof(); q.next()) baixas.append({b.tipo, q.field(0).asInteger()});
    }
    return baixas;
}

void TF_Recebimento_Titulo::SpeedButton2Click() {
    if (TipoLinhaAtual() != TipoLinha::Banco || !Q_Titulos_Baixa.active() || Q_Titulos_Baixa.isEmpty()) return;
    const QVariant movimento = Q_Baixa.fieldByName("MOVIMENTO_BANCARIO").value();
    const QVariant titulo = Q_Titulos_Baixa.fieldByName("SEQUENCIAL_TITULO_RECEBER").value();
    bool vazio = false;
    db::Query q(DataBaseName());
    {
        db::Transaction t(q.database());
        q.sql().setText(
            QStringLiteral("DELETE FROM ZELTA_FIN.RECEBIMENTO_TITULO RT"
                           " WHERE RT.SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento_bancario"
                           " AND RT.SEQUENCIAL_TITULO_RECEBER = :titulo"));
        q.paramByName(QStringLiteral("movimento_bancario")).setValue(movimento);
        q.paramByName(QStringLiteral("titulo")).setValue(titulo);
        q.execSql();
        // The deposit's line as the list read it: one another clerk took out meanwhile stops here.
        db::requireWritten(q,
                           QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.RECEBIMENTO_TITULO RT"
                                          " WHERE RT.SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento_bancario"
                                          " AND RT.SEQUENCIAL_TITULO_RECEBER = :titulo"),
                           {{QStringLiteral("movimento_bancario"), movimento}, {QStringLiteral("titulo"), titulo}});
        // The title opens again only when no other receipt of it stands: a
        // settlement another clerk made by other means stays.
        q.sql().setText(
            QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER"
                           " SET VALOR_RECEBIDO=0, CODIGO_TIPO_BAIXA=NULL, DATA_BAIXA=NULL,"
                           " USUARIO_BAIXA=NULL WHERE SEQUENCIAL_TITULO_RECEBER = :titulo"
                           " AND NOT EXISTS (SELECT 1 FROM ZELTA_FIN.RECEBIMENTO_TITULO R"
                           "                  WHERE R.SEQUENCIAL_TITULO_RECEBER = :titulo)"
                           " AND NOT EXISTS (SELECT 1 FROM ZELTA_FIN.RECEBIMENTO_FATURA R"
                           "                  WHERE R.SEQUENCIAL_TITULO_RECEBER = :titulo)"
                           " AND NOT EXISTS (SELECT 1 FROM ZELTA_FIN.RECEBIMENTO_TITULO_CHEQUE R"
                           "                  WHERE R.SEQUENCIAL_TITULO_RECEBER = :titulo)"));
        q.paramByName(QStringLiteral("titulo")).setValue(titulo);
        q.execSql();
        db::Query soma(DataBaseName(), QStringLiteral("Q_Soma_Liquido"));
        soma.open(QStringLiteral("SELECT COUNT(*) CONTADOR, SUM(VALOR_LIQUIDO) VALOR FROM ZELTA_FIN.RECEBIMENTO_TITULO"
                                 " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento_bancario"),
                  {{QStringLiteral("movimento_bancario"), movimento}});
        vazio = soma.fieldByName("CONTADOR").asInteger() <= 0;
        if (vazio) {
            q.sql().setText(
                QStringLiteral("DELETE FROM ZELTA_FIN.MOVIMENTO_BANCARIO"
                               " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento_bancario"));
        } else {
            q.sql().setText(
                QStringLiteral("UPDATE ZELTA_FIN.MOVIMENTO_BANCARIO SET VALOR=:valor"
                               " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento_bancario"));
            q.paramByName(QStringLiteral("valor")).setAsDecimal(soma.fieldByName("VALOR").asDecimal());
        }
        q.paramByName(QStringLiteral("movimento_bancario")).setValue(movimento);
        q.execSql();
        t.commit();
    }
    Reativa_Sql();
    const db::Bookmark linha = Q_Baixa.bookmark();
    SpeedButton1Click();
    if (!vazio && Q_Baixa.bookmarkValid(linha)) Q_Baixa.gotoBookmark(linha);
}

void TF_Recebimento_Titulo::b_modificaClick() {
    const TipoLinha tipo = TipoLinhaAtual();
    if (tipo == TipoLinha::Nenhuma || tipo == TipoLinha::Conversao || !Q_Titulos_Baixa.active() ||
        Q_Titulos_Baixa.isEmpty())
        return;
    // The recorded row of the current title line in place of the work row.
    const QVariant chave = Q_Titulos_Baixa.fieldByName("CHAVE_LINHA").value();
    const QVariant titulo = Q_Titulos_Baixa.fieldByName("SEQUENCIAL_TITULO_RECEBER").value();
    QString tabela, condicao, extra;
    if (tipo == TipoLinha::Direta) {
        tabela = QStringLiteral("ZELTA_FIN.RECEBIMENTO_FATURA");
        condicao = QStringLiteral("WORK_RECEBIMENTO.SEQUENCIAL_RECEBIMENTO_FATURA = :CHAVE");
    } else if (tipo == TipoLinha::Banco) {
        tabela = QStringLiteral("ZELTA_FIN.RECEBIMENTO_TITULO");
        condicao = QStringLiteral(
            "WORK_RECEBIMENTO.SEQUENCIAL_MOVIMENTO_BANCARIO = :CHAVE"
            " AND WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER = :TITULO");
        extra = QStringLiteral(" CAST(NULL AS VARCHAR2(1000)) OBSERVACAO,");
    } else {
        tabela = QStringLiteral("ZELTA_FIN.RECEBIMENTO_TITULO_CHEQUE");
        condicao = QStringLiteral("WORK_RECEBIMENTO.ID_RECEBIMENTO_TITULO_CHEQUE = :CHAVE");
        extra = QStringLiteral(" CAST(NULL AS VARCHAR2(1000)) OBSERVACAO,");
    }
    QString sql = sql_anterior;
    sql.replace(QStringLiteral("FROM ZELTA_FIN.WORK_RECEBIMENTO WORK_RECEBIMENTO,"),
                QStringLiteral("FROM ") + tabela + QStringLiteral(" WORK_RECEBIMENTO,"));
    sql.replace(QStringLiteral("SELECT WORK_RECEBIMENTO.*,"), QStringLiteral("SELECT WORK_RECEBIMENTO.*,") + extra);
    sql = sql.left(sql.indexOf(QStringLiteral("   AND WORK_RECEBIMENTO.SEQUENCIAL_MOVIMENTO_BANCARIO > 0"))) +
          QStringLiteral("   AND ") + condicao;
    Q_Recebimento_Titulo.close();
    Q_Recebimento_Titulo.sql().setText(sql);
    Q_Recebimento_Titulo.paramByName(QStringLiteral("CHAVE")).setValue(chave);
    if (db::Parameter* p = Q_Recebimento_Titulo.findParam(QStringLiteral("TITULO"))) p->setValue(titulo);
    Q_Recebimento_Titulo.open();
    // The next "&Baixar" prepares its own work rows again.
    const auto restaura = qScopeGuard([this] { Q_Recebimento_Titulo.close(); });
    if (Q_Recebimento_Titulo.isEmpty()) return;
    auto* detalhe = new TF_Recebimento_Titulo_Banco_Detalhe(this);
    F_Recebimento_Titulo_Banco_Detalhe = detalhe;
    int tag = 0;
    QStringList contas;
    {
        const auto libera = qScopeGuard([detalhe] { detalhe->free(); });
        detalhe->SomenteContas = true;
        detalhe->AlteraRegistro(Q_Recebimento_Titulo);
        tag = detalhe->Tag;
        contas = detalhe->ContasAceitas;
    }
    // In return mode the recorded line is only shown; otherwise the accounts are stored.
    if (tag != 1 || devolucao == 1 || contas.size() != 4) return;
    const int empresa = EmpresaDe(DBLookupComboBox1);
    db::Query q(DataBaseName());
    db::Transaction t(q.database());
    QString chaveSql = condicao;
    chaveSql.replace(QStringLiteral("WORK_RECEBIMENTO."), QString());
    // A direct settlement keeps 0 for no account, as it was recorded.
    const QString vazio = tipo == TipoLinha::Direta ? QStringLiteral(", 0)") : QStringLiteral(", NULL)");
    q.sql().setText(QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET CONTA_ACRESCIMO1 = NVL(:A1") + vazio +
                    QStringLiteral(", CONTA_ACRESCIMO2 = NVL(:A2") + vazio +
                    QStringLiteral(", CONTA_DESCONTO1 = NVL(:D1") + vazio +
                    QStringLiteral(", CONTA_DESCONTO2 = NVL(:D2") + vazio + QStringLiteral(" WHERE ") + chaveSql);
    const char* nomes[] = {"A1", "A2", "D1", "D2"};
    for (int i = 0; i < 4; ++i)
        q.paramByName(QString::fromLatin1(nomes[i])).setValue(IdContaContabil(contas[i], empresa));
    q.paramByName(QStringLiteral("CHAVE")).setValue(chave);
    if (db::Parameter* p = q.findParam(QStringLiteral("TITULO"))) p->setValue(titulo);
    q.execSql();
    t.commit();
}

void TF_Recebimento_Titulo::B_Imprime_ConversaoClick() {
    if (TipoLinhaAtual() != TipoLinha::Conversao) return;
    // The notes of every new title of the conversion.
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT SEQUENCIAL_TITULO_DESTINO FROM ZELTA_FIN.ITEM_CONVERSAO_RECEBER"
                          " WHERE SEQUENCIAL_CONVERSAO = :CONVERSAO AND SEQUENCIAL_TITULO_DESTINO IS NOT NULL"
                          " ORDER BY SEQUENCIAL_TITULO_DESTINO"),
           {{QStringLiteral("CONVERSAO"), Q_Baixa.fieldByName("SEQUENCIAL_RECEBIMENTO_FATURA").value()}});
    QList<qint64> titulos;
    for (q.first(); !q.eof(); q.next()) titulos << q.fieldByName("SEQUENCIAL_TITULO_DESTINO").asInteger();
    ImprimeNotasPromissorias(titulos);
}

} // namespace zelta
