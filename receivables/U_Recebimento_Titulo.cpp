#include "receivables/U_Recebimento_Titulo.h"

#include "frame/C_PesquisaGlobal.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "receivables/U_DevolucaoMercadoria.h"
#include "receivables/U_Recebimento_Calculo.h"
#include "receivables/U_Recebimento_Especie.h"
#include "receivables/U_Recebimento_Titulo_Banco.h"
#include "receivables/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "receivables/U_Recebimento_Titulo_Cheque.h"
#include "receivables/U_Recebimento_Titulo_Conversao.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <algorithm>

namespace zelta {

QPointer<TF_Recebimento_Titulo> F_Recebimento_Titulo;

namespace {

const QString kMascaraValor = ui::valueMask(ui::ValueKind::Money);

const char* const kCriterios[] = {"Chave", "Número Título", "Cliente", "Período", "Código Barras", "Representante"};
enum Criterio { Chave, NumeroTitulo, Cliente, Periodo, CodigoBarras, Representante };

QString sqlTituloAberto() {
    return QStringLiteral(
        "SELECT V.*,\n"
        "       ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MULTA,\n"
        "       ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_MORA(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MORA,\n"
        "       ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) "
        "VALOR_ATUALIZADO\n"
        "  FROM ZELTA_FIN.V_TITULO_RECEBER_ABERTO V\n"
        " WHERE (V.CODIGO_EMPRESA = decode(:EMPRESA, 0, V.CODIGO_EMPRESA, :EMPRESA)\n"
        "   AND V.CODIGO_EMPRESA_LOCAL = :LOCAL)\n"
        "   AND ZELTA.PERMISSAO_EMPRESA(V.CODIGO_EMPRESA) = 1\n");
}

QString sqlRecebimentoTitulo() {
    return QStringLiteral(
        "SELECT WORK_RECEBIMENTO.*, ESPECIE_TITULO.CODIGO_ESPECIE, TITULO_RECEBER.CODIGO_CLIENTE,\n"
        "       TITULO_RECEBER.CODIGO_EMPENHO, TITULO_RECEBER.CODIGO_EMPRESA, TITULO_RECEBER.CODIGO_INDICE,\n"
        "       TITULO_RECEBER.NUMERO_TITULO, TITULO_RECEBER.DATA_VENCIMENTO, TITULO_RECEBER.DATA_DESCONTO,\n"
        "       TITULO_RECEBER.DESCONTO, TITULO_RECEBER.VALOR, TITULO_RECEBER.CODIGO_REPRESENTANTE,\n"
        "       TITULO_RECEBER.ID_ESPECIE_COBRANCA, CA1.CONTA CONTA_CA1, CA2.CONTA CONTA_CA2, CD1.CONTA CONTA_CD1,\n"
        "       CD2.CONTA CONTA_CD2,\n"
        "       ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER, SYSDATE) "
        "VALOR_ABERTO,\n"
        "       NVL(WORK_RECEBIMENTO.ACRESCIMO1 + WORK_RECEBIMENTO.ACRESCIMO2,0) ACRESCIMOS,\n"
        "       NVL(WORK_RECEBIMENTO.DESCONTO1 + WORK_RECEBIMENTO.DESCONTO2,0) DESCONTOS\n"
        "  FROM ZELTA_FIN.WORK_RECEBIMENTO WORK_RECEBIMENTO, ZELTA_FIN.TITULO_RECEBER, ZELTA_FIN.ESPECIE_TITULO,\n"
        "       ZELTA_FIS.CONTA_CONTABIL CA1, ZELTA_FIS.CONTA_CONTABIL CA2, ZELTA_FIS.CONTA_CONTABIL CD1,\n"
        "       ZELTA_FIS.CONTA_CONTABIL CD2\n"
        " WHERE TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER = WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER\n"
        "   AND ESPECIE_TITULO.SEQUENCIAL_ESPECIE_TITULO (+) = TITULO_RECEBER.SEQUENCIAL_ESPECIE_TITULO\n"
        "   AND CA1.CODIGO_CONTA_CONTABIL (+) = WORK_RECEBIMENTO.CONTA_ACRESCIMO1\n"
        "   AND CA2.CODIGO_CONTA_CONTABIL (+) = WORK_RECEBIMENTO.CONTA_ACRESCIMO2\n"
        "   AND CD1.CODIGO_CONTA_CONTABIL (+) = WORK_RECEBIMENTO.CONTA_DESCONTO1\n"
        "   AND CD2.CODIGO_CONTA_CONTABIL (+) = WORK_RECEBIMENTO.CONTA_DESCONTO2\n"
        "   AND WORK_RECEBIMENTO.SEQUENCIAL_MOVIMENTO_BANCARIO > 0\n"
        "   AND WORK_RECEBIMENTO.SEQUENCIAL_CHEQUE_PRE > 0\n"
        "   AND WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER > 0\n");
}

const QString kChaveTrabalho = QStringLiteral(
    " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :OLD_SEQUENCIAL_MOVIMENTO_BANCARIO"
    "   AND SEQUENCIAL_CHEQUE_PRE = :OLD_SEQUENCIAL_CHEQUE_PRE"
    "   AND SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER");

QString listaChaves(const QList<qint64>& chaves) {
    QStringList s;
    for (qint64 c : chaves) s << QString::number(c);
    return s.join(QLatin1Char(','));
}

int inteiro(const QLineEdit* e) { return e->text().trimmed().toInt(); }

QLineEdit* editNomeado(const char* nome, QWidget* pai, int largura = 90) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaximumWidth(largura);
    return e;
}

QLabel* rotuloNomeado(const char* nome, QWidget* pai) {
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

} // namespace

QString FiltroEmpresaContabil(int empresa) {
    return QStringLiteral(
               "(    (codigo_empresa = %1)"
               "  OR (codigo_empresa IN (SELECT e.codigo_empresa"
               " FROM zelta_fis.filial e"
               " WHERE e.codigo_empresa_filial = %1))"
               ")")
        .arg(empresa);
}

QVariant IdContaContabil(const QString& conta, int empresa) {
    const QString n = conta.trimmed();
    if (n.isEmpty() || n == QLatin1String("0")) return {};
    return BuscaValor(QStringLiteral("ZELTA_FIS.CONTA_CONTABIL"), QStringLiteral("CODIGO_CONTA_CONTABIL"),
                      QStringLiteral("CONTA"), FiltroEmpresaContabil(empresa), n);
}

bool LeParametroRecebimento(int empresa, ParametroRecebimento& p) {
    db::Query q(DataBaseName(), QStringLiteral("Q_Parametros"));
    q.open(
        QStringLiteral(
            "SELECT CA1.CONTA Rec_Acrescimo1, CA2.CONTA Rec_Acrescimo2, CD1.CONTA Rec_Desconto1,\n"
            "       CD2.CONTA Rec_Desconto2, P.REC_ACRESCIMO1_MULTA, P.REC_ACRESCIMO1_MORA, P.REC_ACRESCIMO2_MULTA,\n"
            "       P.REC_ACRESCIMO2_MORA, P.REC_DESCONTO1_DESCONTO_ATE, P.REC_DESCONTO1_ABATIMENTO,\n"
            "       P.REC_DESCONTO2_DESCONTO_ATE, P.REC_DESCONTO2_ABATIMENTO\n"
            "  FROM ZELTA_FIN.PARAMETROS P, ZELTA_FIS.CONTA_CONTABIL CA1, ZELTA_FIS.CONTA_CONTABIL CA2,\n"
            "       ZELTA_FIS.CONTA_CONTABIL CD1, ZELTA_FIS.CONTA_CONTABIL CD2\n"
            " WHERE P.CODIGO_EMPRESA = :EMPRESA\n"
            "   AND CA1.CODIGO_CONTA_CONTABIL (+) = P.REC_ACRESCIMO1\n"
            "   AND CA2.CODIGO_CONTA_CONTABIL (+) = P.REC_ACRESCIMO2\n"
            "   AND CD1.CODIGO_CONTA_CONTABIL (+) = P.REC_DESCONTO1\n"
            "   AND CD2.CODIGO_CONTA_CONTABIL (+) = P.REC_DESCONTO2"),
        {{QStringLiteral("EMPRESA"), empresa}});
    if (q.isEmpty()) return false;
    auto texto = [&](const char* c) { return q.fieldByName(c).asString(); };
    auto liga = [&](const char* c) { return q.fieldByName(c).asInteger() == 1; };
    p.contaAcrescimo1 = texto("REC_ACRESCIMO1");
    p.contaAcrescimo2 = texto("REC_ACRESCIMO2");
    p.contaDesconto1 = texto("REC_DESCONTO1");
    p.contaDesconto2 = texto("REC_DESCONTO2");
    p.acrescimo1Multa = liga("REC_ACRESCIMO1_MULTA");
    p.acrescimo1Mora = liga("REC_ACRESCIMO1_MORA");
    p.acrescimo2Multa = liga("REC_ACRESCIMO2_MULTA");
    p.acrescimo2Mora = liga("REC_ACRESCIMO2_MORA");
    p.desconto1DescontoAte = liga("REC_DESCONTO1_DESCONTO_ATE");
    p.desconto1Abatimento = liga("REC_DESCONTO1_ABATIMENTO");
    p.desconto2DescontoAte = liga("REC_DESCONTO2_DESCONTO_ATE");
    p.desconto2Abatimento = liga("REC_DESCONTO2_ABATIMENTO");
    return true;
}

TF_Recebimento_Titulo::TF_Recebimento_Titulo(QWidget* owner)
    : TF_Single_Form(owner),
      Q_Titulo_Aberto(DataBaseName(), QStringLiteral("Q_Titulo_Aberto")),
      Q_Recebimento_Titulo(DataBaseName(), QStringLiteral("Q_Recebimento_Titulo")),
      Upd_Recebimento_Titulo(QStringLiteral("Upd_Recebimento_Titulo")),
      Q_Empresa(DataBaseName(), QStringLiteral("Q_Empresa")),
      Q_Cheque_Pre(DataBaseName(), QStringLiteral("Q_Cheque_Pre")),
      UpdateSQL3(QStringLiteral("UpdateSQL3")),
      Q_Baixa(DataBaseName(), QStringLiteral("Q_Baixa")),
      Q_Titulos_Baixa(DataBaseName(), QStringLiteral("Q_Titulos_Baixa")),
      DS_Baixa(QStringLiteral("DS_Baixa"), &Q_Baixa),
      DS_Titulos_Baixa(QStringLiteral("DS_Titulos_Baixa"), &Q_Titulos_Baixa),
      DS_Titulo_Aberto(QStringLiteral("DS_Titulo_Aberto"), &Q_Titulo_Aberto),
      DS_Recebimento_Titulo(QStringLiteral("DS_Recebimento_Titulo"), &Q_Recebimento_Titulo),
      DS_Cheque_Pre(QStringLiteral("DS_Cheque_Pre"), &Q_Cheque_Pre) {
    setObjectName(QStringLiteral("F_Recebimento_Titulo"));
    setCaption(QStringLiteral("Liquidação de Títulos"));
    b_baixar = AdicionaBotao(QStringLiteral("b_baixar"), QStringLiteral("&Baixar"),
                             QStringLiteral("Baixa os títulos selecionados"));
    b_detalhes =
        AdicionaBotao(QStringLiteral("b_detalhes"), QStringLiteral("&Detalhes"), QStringLiteral("Mostra o título"));
    B_Imprime = AdicionaBotao(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"));

    Q_Titulo_Aberto.sql().setText(sqlTituloAberto());
    Q_Recebimento_Titulo.sql().setText(sqlRecebimentoTitulo());
    Q_Recebimento_Titulo.setCachedUpdates(true);
    Upd_Recebimento_Titulo.modifySQL().setText(
        QStringLiteral(
            "UPDATE ZELTA_FIN.WORK_RECEBIMENTO SET VALOR_BRUTO = :VALOR_BRUTO, VALOR_LIQUIDO = :VALOR_LIQUIDO,"
            " ACRESCIMO1 = :ACRESCIMO1, ACRESCIMO2 = :ACRESCIMO2, DESCONTO1 = :DESCONTO1,"
            " DESCONTO2 = :DESCONTO2, DATA = TRUNC(:DATA), OBSERVACAO = :OBSERVACAO,"
            " CONTA_ACRESCIMO1 = DECODE(:ACRESCIMO1,0,NULL,:CONTA_ACRESCIMO1),"
            " CONTA_ACRESCIMO2 = DECODE(:ACRESCIMO2,0,NULL,:CONTA_ACRESCIMO2),"
            " CONTA_DESCONTO1 = DECODE(:DESCONTO1,0,NULL,:CONTA_DESCONTO1),"
            " CONTA_DESCONTO2 = DECODE(:DESCONTO2,0,NULL,:CONTA_DESCONTO2)") +
        kChaveTrabalho);
    Upd_Recebimento_Titulo.insertSQL().setText(QStringLiteral("/* work rows are inserted by the form */"));
    Upd_Recebimento_Titulo.deleteSQL().setText(QStringLiteral("DELETE FROM ZELTA_FIN.WORK_RECEBIMENTO") +
                                               kChaveTrabalho);
    Q_Recebimento_Titulo.setUpdateObject(&Upd_Recebimento_Titulo);
    Q_Recebimento_Titulo.beforePost = [this](db::DataSet& d) {
        const int empresa = EmpresaBaixa();
        const struct {
            const char *numero, *id;
        } contas[] = {{"CONTA_CA1", "CONTA_ACRESCIMO1"},
                      {"CONTA_CA2", "CONTA_ACRESCIMO2"},
                      {"CONTA_CD1", "CONTA_DESCONTO1"},
                      {"CONTA_CD2", "CONTA_DESCONTO2"}};
        for (const auto& c : contas)
            d.fieldByName(c.id).setValue(IdContaContabil(d.fieldByName(c.numero).asString(), empresa));
    };
    Q_Cheque_Pre.sql().setText(
        QStringLiteral("SELECT * FROM ZELTA_FIN.V_CHEQUE_PRE\n"
                       " WHERE TRUNC(DATA) = :DATA\n"
                       "   AND SEQUENCIAL_CHEQUE_PRE > :ultima_sequence\n"
                       " ORDER BY SEQUENCIAL_CHEQUE_PRE"));
    Q_Cheque_Pre.setCachedUpdates(true);
    UpdateSQL3.insertSQL().setText(QStringLiteral(
        "INSERT INTO ZELTA_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, SEQUENCIAL_COBRANCA, CODIGO_CLIENTE, CODIGO_EMPENHO,"
        " CODIGO_TIPO_BAIXA, CODIGO_BANCO, CODIGO_AGENCIA, NUMERO_CONTA, NUMERO_CHEQUE, TIPO_PESSOA, CPF, VALOR, DATA,"
        " VENCIMENTO_ORIGINAL, VENCIMENTO, DATA_DEVOLUCAO, NUMERO_COBRANCA, ACRESCIMO, DESCONTO, CODIGO_EMPRESA,"
        " SEQUENCIAL_AGENCIA, PORTADOR, CODIGO_REPRESENTANTE, CODIGO_EMPRESA_LOCAL, SEQUENCIAL_CONTA_CORRENTE,"
        " SEQUENCIAL_ESPECIE_TITULO, CODIGO_BARRA)"
        " VALUES (:SEQUENCIAL_CHEQUE_PRE, :SEQUENCIAL_COBRANCA, :CODIGO_CLIENTE, :CODIGO_EMPENHO, :CODIGO_TIPO_BAIXA,"
        " :CODIGO_BANCO, :CODIGO_AGENCIA, :NUMERO_CONTA, :NUMERO_CHEQUE, :TIPO_PESSOA, :CPF, :VALOR, TRUNC(:DATA),"
        " TRUNC(:VENCIMENTO_ORIGINAL), TRUNC(:VENCIMENTO), TRUNC(:DATA_DEVOLUCAO),"
        " DECODE(:NUMERO_COBRANCA,NULL,0,:NUMERO_COBRANCA), :ACRESCIMO, :DESCONTO, :CODIGO_EMPRESA,"
        " :SEQUENCIAL_AGENCIA, :PORTADOR, :CODIGO_REPRESENTANTE, :CODIGO_EMPRESA_LOCAL, :SEQUENCIAL_CONTA_CORRENTE,"
        " :SEQUENCIAL_ESPECIE_TITULO, :CODIGO_BARRA)"));
    UpdateSQL3.modifySQL().setText(QStringLiteral(
        "UPDATE ZELTA_FIN.CHEQUE_PRE SET CODIGO_BANCO = :CODIGO_BANCO, CODIGO_AGENCIA = :CODIGO_AGENCIA,"
        " NUMERO_CONTA = :NUMERO_CONTA, NUMERO_CHEQUE = :NUMERO_CHEQUE, VALOR = :VALOR,"
        " VENCIMENTO_ORIGINAL = TRUNC(:VENCIMENTO_ORIGINAL), VENCIMENTO = TRUNC(:VENCIMENTO), PORTADOR = :PORTADOR,"
        " SEQUENCIAL_AGENCIA = :SEQUENCIAL_AGENCIA, SEQUENCIAL_ESPECIE_TITULO = :SEQUENCIAL_ESPECIE_TITULO,"
        " CODIGO_BARRA = :CODIGO_BARRA, NUMERO_COBRANCA = DECODE(:NUMERO_COBRANCA,NULL,0,:NUMERO_COBRANCA)"
        " WHERE SEQUENCIAL_CHEQUE_PRE = :OLD_SEQUENCIAL_CHEQUE_PRE"));
    UpdateSQL3.deleteSQL().setText(
        QStringLiteral("DELETE FROM ZELTA_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = :OLD_SEQUENCIAL_CHEQUE_PRE"));
    Q_Cheque_Pre.setUpdateObject(&UpdateSQL3);
    Q_Cheque_Pre.beforeInsert = [this](db::DataSet& d) { v_total_cheques_inserido = d.active() ? d.recordCount() : 0; };
    Q_Cheque_Pre.afterInsert = [this](db::DataSet& d) { Q_Cheque_PreAfterInsert(d); };
    Q_Cheque_Pre.beforePost = [this](db::DataSet& d) { Q_Cheque_PreBeforePost(d); };
    Q_Cheque_Pre.afterOpen = [](db::DataSet& d) {
        for (const char* c : {"VALOR", "VALOR_BAIXADO", "ACRESCIMO", "DESCONTO"})
            if (db::Field* f = d.findField(QString::fromLatin1(c))) f->setDisplayFormat(kMascaraValor);
    };
    Q_Empresa.sql().setText(
        QStringLiteral("SELECT 0 CODIGO_EMPRESA, '(0) ' || '<Todas> ' RAZAO_SOCIAL FROM DUAL\n"
                       "UNION ALL\n"
                       "SELECT CODIGO_EMPRESA, '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social\n"
                       "  FROM ZELTA_FIS.EMPRESA WHERE ZELTA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1\n"
                       " ORDER BY 2"));

    // The criteria panel.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QStringLiteral("Títulos Pendentes"));
    auto* g = new QGridLayout;
    DBLookupComboBox1 = new QComboBox(TabSheet1);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox3 = new QComboBox(TabSheet1);
    DBLookupComboBox3->setObjectName(QStringLiteral("DBLookupComboBox3"));
    DataBase = new ui::DateEdit(QStringLiteral("DataBase"), TabSheet1);
    ComboBox1 = new QComboBox(TabSheet1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    for (const char* c : kCriterios) ComboBox1->addItem(QString::fromUtf8(c));
    Edit1 = editNomeado("Edit1", TabSheet1);
    Edit4 = editNomeado("Edit4", TabSheet1, 200);
    Edit2 = editNomeado("Edit2", TabSheet1);
    b_cliente = BotaoPesquisa("b_cliente", TabSheet1);
    Label2 = rotuloNomeado("Label2", TabSheet1);
    Edit_Mes = editNomeado("Edit_Mes", TabSheet1, 40);
    Edit_Mes->setText(QStringLiteral("0"));
    DateEdit1 = new ui::DateEdit(QStringLiteral("DateEdit1"), TabSheet1);
    DateEdit2 = new ui::DateEdit(QStringLiteral("DateEdit2"), TabSheet1);
    b_executa = new ui::SpeedButton(QStringLiteral("b_executa"), QStringLiteral("&Executa"), TabSheet1,
                                    QStringLiteral("Lista os títulos (F9)"));
    Edit3 = editNomeado("Edit3", TabSheet1, 60);
    b_tipobaixa = BotaoPesquisa("b_tipobaixa", TabSheet1);
    Label4 = rotuloNomeado("Label4", TabSheet1);
    auto rotulo = [this](const QString& t) { return new QLabel(t, TabSheet1); };
    g->addWidget(rotulo(QStringLiteral("&Local")), 0, 0);
    g->addWidget(DBLookupComboBox1, 0, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("&Empresa")), 0, 4);
    g->addWidget(DBLookupComboBox3, 0, 5, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Data Base")), 1, 0);
    g->addWidget(DataBase, 1, 1);
    g->addWidget(rotulo(QStringLiteral("Critério")), 1, 2);
    g->addWidget(ComboBox1, 1, 3);
    g->addWidget(LinhaControles(TabSheet1, {Edit1, Edit4, Edit2, b_cliente, Label2, DateEdit1, DateEdit2}), 1, 4, 1, 4);
    g->addWidget(rotulo(QStringLiteral("Mês &Vencimento")), 2, 0);
    g->addWidget(LinhaControles(TabSheet1, {Edit_Mes, b_executa}), 2, 1);
    g->addWidget(rotulo(QStringLiteral("Tipo Baixa")), 2, 2);
    g->addWidget(LinhaControles(TabSheet1, {Edit3, b_tipobaixa, Label4}), 2, 3, 1, 5);
    Label2->setMinimumWidth(260);
    auto* v = new QVBoxLayout(TabSheet1);
    v->addLayout(g);
    DBGrid3 = new ui::DataGrid(QStringLiteral("DBGrid3"), TabSheet1);
    DBGrid3->setReadOnly(true);
    DBGrid3->setDataSource(&DS_Titulo_Aberto);
    const ui::ColumnSpec colunas[] = {
        {nullptr, "CODIGO_EMPRESA", "Empresa", 55},
        {nullptr, "SEQUENCIAL_TITULO_RECEBER", "Chave", 60},
        {nullptr, "CODIGO_ESPECIE", "Espécie", 55},
        {nullptr, "NUMERO_TITULO", "Título", 90},
        {nullptr, "DESCRICAO", "Favorecido", 230},
        {nullptr, "DATA_VENCIMENTO", "Vencimento", 80},
        {nullptr, "VALOR", "Valor", 90},
        {nullptr, "VALOR_ABERTO", "Valor Aberto", 95},
        {nullptr, "VALOR_ATUALIZADO", "Valor Atualizado", 105},
    };
    for (ui::GridColumn* c : DBGrid3->addColumns(colunas, QStringLiteral("DBGrid3_")))
        if (c->fieldName().startsWith(QLatin1String("VALOR"))) c->setDisplayFormat(kMascaraValor);
    v->addWidget(DBGrid3, 1);
    ClientLayout()->addWidget(PageControl1, 1);
    MontaLiquidados();

    DBGrid3->onDrawCell = [this](ui::GridCell& cell) {
        if (!cell.column) return;
        if (cell.column->fieldName() == QLatin1String("VALOR_ABERTO")) cell.background = QColor(0xF0, 0xFF, 0xFF);
        if (cell.column->fieldName() == QLatin1String("VALOR_ATUALIZADO")) cell.background = QColor(0xFA, 0xF8, 0xC0);
        if (cell.selected || (cell.gridFocused && cell.row == Q_Titulo_Aberto.currentRow())) cell.textColor = Qt::white;
    };
    DBGrid3->onDblClick = [this](QObject*) {
        if (b_detalhes->isEnabled()) ui::performClick(b_detalhes);
    };
    Q_Titulo_Aberto.afterOpen = [this](db::DataSet& d) {
        b_detalhes->setEnabled(!d.isEmpty() && PageControl1->currentWidget() == TabSheet1);
        for (const char* c : {"VALOR", "VALOR_ABERTO", "VALOR_ATUALIZADO", "VALOR_MULTA", "VALOR_MORA"})
            if (db::Field* f = d.findField(QString::fromLatin1(c))) f->setDisplayFormat(kMascaraValor);
    };

    ui::bindClick(b_executa, this, &TF_Recebimento_Titulo::b_executaClick);
    ui::bindClick(b_cliente, this, &TF_Recebimento_Titulo::b_clienteClick);
    ui::bindClick(b_tipobaixa, this, &TF_Recebimento_Titulo::b_tipobaixaClick);
    ui::bindClick(b_baixar, this, &TF_Recebimento_Titulo::b_baixarClick);
    ui::bindClick(b_detalhes, this, &TF_Recebimento_Titulo::b_detalhesClick);
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    ui::bindExit(Edit1, this, &TF_Recebimento_Titulo::Edit1Exit);
    ui::bindExit(Edit4, this, &TF_Recebimento_Titulo::Edit4Exit);
    ui::bindExit(Edit2, this, &TF_Recebimento_Titulo::Edit2Exit);
    ui::bindExit(Edit3, this, &TF_Recebimento_Titulo::Edit3Exit);
    ui::bindExit(Edit_Mes, this, &TF_Recebimento_Titulo::b_executaClick);
    ui::bindEnter(DataBase, this, &TF_Recebimento_Titulo::DataBaseEnter);
    ui::bindExit(DataBase, this, &TF_Recebimento_Titulo::DataBaseExit);
    connect(DBLookupComboBox1, &QComboBox::activated, this, [this] { DBLookupComboBox1CloseUp(); });
    auto f3 = [](ui::SpeedButton* botao) {
        return [botao](int& key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_F3 || !botao->isEnabled()) return;
            key = 0;
            ui::performClick(botao);
        };
    };
    ui::ControlEvents::of(Edit2)->onKeyDown = f3(b_cliente);
    ui::ControlEvents::of(Edit3)->onKeyDown = f3(b_tipobaixa);
    onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F9 && b_executa->isVisible() && b_executa->isEnabled()) {
            key = 0;
            ui::performClick(b_executa);
        }
    };

    // Creation: the design statements are kept; the work rows need no table of
    // their own here (they live in the session's private work table).
    sql_anterior_titulo = Q_Titulo_Aberto.sql().text();
    sql_anterior = Q_Recebimento_Titulo.sql().text();
    sql_anterior_cheque = Q_Cheque_Pre.sql().text();
    Q_Empresa.open();
    for (QComboBox* c : {DBLookupComboBox1, DBLookupComboBox3}) {
        Q_Empresa.first();
        while (!Q_Empresa.eof()) {
            const int codigo = Q_Empresa.fieldByName("CODIGO_EMPRESA").asInteger();
            if (c == DBLookupComboBox3 || codigo != 0)
                c->addItem(Q_Empresa.fieldByName("RAZAO_SOCIAL").asString(), codigo);
            Q_Empresa.next();
        }
    }
    SelecionaEmpresa(DBLookupComboBox1, EmpresaAtual());
    SelecionaEmpresa(DBLookupComboBox3, EmpresaAtual());
    DataBase->setDate(QDate::currentDate());
    b_baixar->setEnabled(false);
    b_detalhes->setEnabled(false);
    ComboBox1->setCurrentIndex(Cliente);
    ComboBox1Change();
    resize(900, 520);
    fireCreate();
}

TF_Recebimento_Titulo::~TF_Recebimento_Titulo() = default;

void TF_Recebimento_Titulo::UsaEmpresasNoLocal() {
    DBLookupComboBox1->clear();
    for (int i = 0; i < DBLookupComboBox3->count(); ++i)
        DBLookupComboBox1->addItem(DBLookupComboBox3->itemText(i), DBLookupComboBox3->itemData(i));
}

void TF_Recebimento_Titulo::SelecionaEmpresa(QComboBox* combo, int empresa) {
    const int i = combo->findData(empresa);
    combo->setCurrentIndex(i);
}

int TF_Recebimento_Titulo::EmpresaDe(const QComboBox* combo) {
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

int TF_Recebimento_Titulo::EmpresaBaixa() const {
    if (devolucao == 1 && Q_Titulo_Aberto.active() && !Q_Titulo_Aberto.isEmpty())
        return Q_Titulo_Aberto.fieldByName("CODIGO_EMPRESA_LOCAL").asInteger();
    return EmpresaDe(DBLookupComboBox1);
}

void TF_Recebimento_Titulo::FormShow(QObject* sender) {
    TF_Single_Form::FormShow(sender);
    PageControl1->setCurrentWidget(TabSheet1);
    if (devolucao == 1) b_executaClick();
    permite_cancelar =
        db::Query::scalar(QStringLiteral("select cancelar_liquidacao from zelta_rh.funcionario where username = user"),
                          {}, 0)
            .toInt();
    B_Imprime->setVisible(false);
}

void TF_Recebimento_Titulo::ComboBox1Change() {
    clausula_in_titulo.clear();
    Q_Titulo_Aberto.close();
    b_detalhes->setEnabled(false);
    const int c = ComboBox1->currentIndex();
    const bool cliente = c == Cliente || c == Representante;
    Edit1->setVisible(c == Chave);
    Edit4->setVisible(c == NumeroTitulo || c == CodigoBarras);
    for (QWidget* w : std::initializer_list<QWidget*>{Label2, Edit2, b_cliente, Edit_Mes}) w->setVisible(cliente);
    DateEdit1->setVisible(c == Periodo);
    DateEdit2->setVisible(c == Periodo);
    b_executa->setVisible(cliente || c == Periodo);
    Edit1->clear();
    Edit4->clear();
    Edit2->clear();
    Label2->clear();
    if (c == Periodo) {
        DateEdit1->clearDate();
        DateEdit2->clearDate();
    }
}

void TF_Recebimento_Titulo::AbreTitulos(const QString& sql, bool comCodigo) {
    Q_Titulo_Aberto.close();
    Q_Titulo_Aberto.sql().setText(sql);
    Q_Titulo_Aberto.paramByName(QStringLiteral("EMPRESA")).setValue(EmpresaDe(DBLookupComboBox3));
    Q_Titulo_Aberto.paramByName(QStringLiteral("LOCAL")).setValue(EmpresaDe(DBLookupComboBox1));
    Q_Titulo_Aberto.paramByName(QStringLiteral("DATA_BASE")).setValue(QDateTime(DataBase->date(), QTime()));
    if (comCodigo) {
        Q_Titulo_Aberto.paramByName(QStringLiteral("codigo")).setValue(inteiro(Edit2));
        Q_Titulo_Aberto.paramByName(QStringLiteral("MES"))
            .setValue(QStringLiteral("%1").arg(std::clamp(inteiro(Edit_Mes), 0, 12), 2, 10, QLatin1Char('0')));
    }
    Q_Titulo_Aberto.open();
}

void TF_Recebimento_Titulo::b_executaClick() {
    Q_Titulo_Aberto.close();
    QString sql =
        devolucao == 1 && F_DevolucaoMercadoria ? F_DevolucaoMercadoria->SqlTitulosAbertos : sql_anterior_titulo;
    const int c = ComboBox1->currentIndex();
    if (c == Cliente || c == Representante) {
        if (inteiro(Edit2) == 0) {
            Q_Titulo_Aberto.sql().setText(sql);
            PageControl1->setCurrentWidget(TabSheet1);
            return;
        }
        sql += c == Cliente ? QStringLiteral("AND CODIGO_CLIENTE = :codigo \n")
                            : QStringLiteral("AND CODIGO_REPRESENTANTE = :codigo \n");
        sql += QStringLiteral(
            "AND TO_CHAR(Data_Vencimento, 'MM') = DECODE( :MES, 0, TO_CHAR(Data_Vencimento, 'MM'), :MES ) \n");
        AbreTitulos(sql, true);
    } else {
        sql += QStringLiteral(" AND (DATA_VENCIMENTO BETWEEN :INICIAL AND :FINAL) \n");
        if (DateEdit1->isEmpty() || DateEdit2->isEmpty() || DateEdit2->date() < DateEdit1->date()) {
            ui::Dialogs::messageDlg(QStringLiteral("Data Inicial não pode ser maior que Data Final !"), ui::mtError,
                                    ui::mbOK);
            DateEdit1->clearDate();
            DateEdit1->setFocus();
            return;
        }
        Q_Titulo_Aberto.sql().setText(sql);
        Q_Titulo_Aberto.paramByName(QStringLiteral("INICIAL")).setValue(QDateTime(DateEdit1->date(), QTime()));
        Q_Titulo_Aberto.paramByName(QStringLiteral("FINAL")).setValue(QDateTime(DateEdit2->date(), QTime(23, 59, 59)));
        AbreTitulos(sql, false);
    }
    PageControl1->setCurrentWidget(TabSheet1);
}

void TF_Recebimento_Titulo::Reativa_Sql() {
    if (ComboBox1->currentIndex() != Periodo) {
        if (!Q_Titulo_Aberto.sql().text().trimmed().isEmpty() && Q_Titulo_Aberto.paramCount() > 0) {
            Q_Titulo_Aberto.close();
            Q_Titulo_Aberto.open();
        }
        return;
    }
    const QString sql = sql_anterior_titulo + QStringLiteral(" AND (DATA_VENCIMENTO BETWEEN :INICIAL AND :FINAL) \n");
    Q_Titulo_Aberto.close();
    Q_Titulo_Aberto.sql().setText(sql);
    Q_Titulo_Aberto.paramByName(QStringLiteral("INICIAL")).setValue(QDateTime(DateEdit1->date(), QTime()));
    Q_Titulo_Aberto.paramByName(QStringLiteral("FINAL")).setValue(QDateTime(DateEdit2->date(), QTime(23, 59, 59)));
    AbreTitulos(sql, false);
}

// A key, number or bank number adds its title to the list.
static void AdicionaTitulo(TF_Recebimento_Titulo& f, QLineEdit* campo, const QString& coluna, const QVariant& valor,
                           bool abertos, const QString& mensagem) {
    const int empresa = TF_Recebimento_Titulo::EmpresaDe(f.DBLookupComboBox3);
    const int local = TF_Recebimento_Titulo::EmpresaDe(f.DBLookupComboBox1);
    // The column comes from the caller's fixed list, never from typed text.
    const QVariant chave = db::Query::scalar(
        QStringLiteral("SELECT SEQUENCIAL_TITULO_RECEBER FROM ZELTA_FIN.TITULO_RECEBER WHERE %1 = :VALOR"
                       "   AND CODIGO_EMPRESA = DECODE(:EMPRESA, 0, CODIGO_EMPRESA, :EMPRESA)"
                       "   AND CODIGO_EMPRESA_LOCAL = :LOCAL%2")
            .arg(coluna, abertos ? QStringLiteral(" AND DATA_BAIXA IS NULL") : QString()),
        {{QStringLiteral("VALOR"), valor}, {QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("LOCAL"), local}});
    if (chave.isNull()) {
        ui::Dialogs::messageDlg(mensagem, ui::mtError, ui::mbOK);
        campo->setFocus();
        return;
    }
    if (!f.clausula_in_titulo.isEmpty()) f.clausula_in_titulo += QLatin1Char(',');
    f.clausula_in_titulo += QString::number(chave.toLongLong());
    f.Q_Titulo_Aberto.close();
    f.Q_Titulo_Aberto.sql().setText(f.sql_anterior_titulo + QStringLiteral("AND SEQUENCIAL_TITULO_RECEBER IN (") +
                                    f.clausula_in_titulo + QStringLiteral(")"));
    f.Q_Titulo_Aberto.open({{QStringLiteral("EMPRESA"), empresa},
                            {QStringLiteral("LOCAL"), local},
                            {QStringLiteral("DATA_BASE"), QDateTime(f.DataBase->date(), QTime())}});
    campo->clear();
    campo->setFocus();
}

void TF_Recebimento_Titulo::Edit1Exit() {
    bool ok = false;
    const qint64 chave = Edit1->text().trimmed().toLongLong(&ok);
    if (!ok || chave == 0) return;
    AdicionaTitulo(*this, Edit1, QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), chave, true,
                   QStringLiteral("Título receber inexistente nesta empresa ou já liquidado !"));
}

void TF_Recebimento_Titulo::Edit4Exit() {
    const QString texto = Edit4->text().trimmed();
    if (texto.isEmpty()) return;
    if (ComboBox1->currentIndex() == CodigoBarras)
        AdicionaTitulo(*this, Edit4, QStringLiteral("NUMERO_TITULO_BANCO"), texto, false,
                       QStringLiteral("Título receber inexistente nesta empresa!"));
    else
        AdicionaTitulo(*this, Edit4, QStringLiteral("NUMERO_TITULO"), texto, true,
                       QStringLiteral("Título receber inexistente nesta empresa ou já liquidado!"));
}

void TF_Recebimento_Titulo::Edit2Exit() {
    const bool representante = ComboBox1->currentIndex() == Representante;
    Label2->setText(
        BuscaValor(representante ? QStringLiteral("ZELTA_FIN.REPRESENTANTE") : QStringLiteral("ZELTA_FIN.CLIENTE"),
                   QStringLiteral("RAZAO_SOCIAL"),
                   representante ? QStringLiteral("CODIGO_REPRESENTANTE") : QStringLiteral("CODIGO_CLIENTE"), QString(),
                   inteiro(Edit2))
            .toString());
}

void TF_Recebimento_Titulo::b_clienteClick() {
    const bool representante = ComboBox1->currentIndex() == Representante;
    if (!F_PesquisaGlobal) F_PesquisaGlobal = new TF_PesquisaGlobal(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.close();
    p.Query.sql().setText(representante
                              ? QStringLiteral("SELECT razao_social \"Razão Social\", codigo_representante \"Código\","
                                               " nome_fantasia \"Fantasia\" FROM ZELTA_FIN.REPRESENTANTE"
                                               " WHERE upper(razao_social) like :wordsearch")
                              : QStringLiteral("SELECT razao_social \"Razão Social\", codigo_cliente \"Código\","
                                               " nome_fantazia \"Fantasia\" FROM ZELTA_FIN.CLIENTE"
                                               " WHERE upper(razao_social) like :wordsearch"));
    p.ResultField = 2;
    p.WordSearch = true;
    const QVariant v = p.Open();
    if (v.isNull()) return;
    Edit2->setText(v.toString());
    Edit2Exit();
}

void TF_Recebimento_Titulo::DataBaseEnter() { v_data_base = DataBase->date(); }

void TF_Recebimento_Titulo::DataBaseExit() {
    if (DataBase->date() == v_data_base) return;
    if (Q_Titulo_Aberto.findParam(QStringLiteral("DATA_BASE")))
        Q_Titulo_Aberto.paramByName(QStringLiteral("DATA_BASE")).setValue(QDateTime(DataBase->date(), QTime()));
    Reativa_Sql();
}

void TF_Recebimento_Titulo::DBLookupComboBox1CloseUp() {
    QWidget* foco = focusWidget();
    if (foco == DataBase || foco == DateEdit1 || foco == DateEdit2) return;
    SelecionaEmpresa(DBLookupComboBox3, EmpresaDe(DBLookupComboBox1));
}

bool TF_Recebimento_Titulo::Edit3Exit() {
    const int tipo = inteiro(Edit3);
    if (tipo == 0) {
        b_baixar->setEnabled(false);
        return false;
    }
    db::Query q(DataBaseName(), QStringLiteral("Q_Tipo_Baixa"));
    q.open(QStringLiteral("SELECT DESCRICAO, TIPO FROM ZELTA_FIN.TIPO_BAIXA WHERE CODIGO_TIPO_BAIXA = :CODIGO"
                          "   AND RECEBER = 1 AND zelta_fin.pkg_tipo_baixa.permissao_usuario(codigo_tipo_baixa) = 1"),
           {{QStringLiteral("CODIGO"), tipo}});
    if (q.isEmpty()) {
        Label4->clear();
        b_baixar->setEnabled(false);
        return false;
    }
    Label4->setText(q.fieldByName("DESCRICAO").asString());
    v_tipo_baixa = q.fieldByName("TIPO").asString().trimmed().toUpper();
    if (v_tipo_baixa == QLatin1String("N") || v_tipo_baixa == QLatin1String("D") ||
        v_tipo_baixa == QLatin1String("F")) {
        DBGrid3->clearSelection();
        DBGrid3->setMultiSelect(false);
    } else if (v_tipo_baixa == QLatin1String("B") || v_tipo_baixa == QLatin1String("C") ||
               v_tipo_baixa == QLatin1String("V")) {
        if (!DBGrid3->multiSelect()) {
            DBGrid3->setMultiSelect(true);
            // The current row is not a choice of the clerk's.
            DBGrid3->clearSelection();
        }
    } else {
        ui::Dialogs::messageDlg(
            QStringLiteral("Tipo de baixa inválida !\rSó serão permitidas os tipos de baixa 'Cheque Pré-Datado', "
                           "'Banco', 'Cancelamento', 'Desconto Folha', 'Conversão' e 'A Vista'."),
            ui::mtInformation, ui::mbOK);
        b_baixar->setEnabled(false);
        Edit3->setFocus();
        return false;
    }
    b_baixar->setEnabled(true);
    return true;
}

void TF_Recebimento_Titulo::b_tipobaixaClick() {
    if (!F_PesquisaGlobal) F_PesquisaGlobal = new TF_PesquisaGlobal(nullptr);
    TF_PesquisaGlobal& p = *F_PesquisaGlobal;
    p.Query.close();
    p.Query.sql().setText(QStringLiteral(
        "SELECT Descricao \"Descrição\", Codigo_Tipo_Baixa \"Código\",\n"
        "       DECODE(Tipo,'C', 'Cheque Pré-Datado', 'B', 'Banco', 'N', 'Cancelamento', 'F', 'Desconto Folha',"
        " 'D', 'A Vista', 'V', 'Conversão', '') \"Tipo\"\n"
        "  FROM ZELTA_FIN.TIPO_BAIXA\n"
        " WHERE upper(Descricao) like :wordsearch\n"
        "AND Tipo in ('C', 'B', 'N', 'D', 'F', 'V' ) \n"
        "AND RECEBER = 1 AND zelta_fin.pkg_tipo_baixa.permissao_usuario(codigo_tipo_baixa) = 1 "));
    p.ResultField = 2;
    p.WordSearch = true;
    const QVariant v = p.Open();
    if (v.isNull()) return;
    Edit3->setText(v.toString());
    Edit3Exit();
}

QList<qint64> TF_Recebimento_Titulo::TitulosDaBaixa() const {
    QList<qint64> titulos;
    if (!Q_Titulo_Aberto.active() || Q_Titulo_Aberto.isEmpty()) return titulos;
    QList<int> linhas;
    if (DBGrid3->multiSelect())
        for (const db::Bookmark& b : DBGrid3->selectedBookmarks()) linhas << Q_Titulo_Aberto.rowOf(b);
    std::sort(linhas.begin(), linhas.end());
    for (int l : linhas)
        if (l >= 0)
            titulos << Q_Titulo_Aberto.atRow(
                l, [this] { return Q_Titulo_Aberto.fieldByName("SEQUENCIAL_TITULO_RECEBER").asInteger(); });
    if (titulos.isEmpty()) titulos << Q_Titulo_Aberto.fieldByName("SEQUENCIAL_TITULO_RECEBER").asInteger();
    return titulos;
}

void TF_Recebimento_Titulo::PreparaLinha(qint64 titulo, const ParametroRecebimento& p, int empresa) {
    db::DataSet& t = Q_Titulo_Aberto;
    if (!t.locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), titulo)) return;
    TituloAbertoRecebimento aberto;
    aberto.valorAberto = t.fieldByName("VALOR_ABERTO").asDecimal();
    aberto.valorAtualizado = t.fieldByName("VALOR_ATUALIZADO").asDecimal();
    aberto.valorMulta = t.fieldByName("VALOR_MULTA").asDecimal();
    aberto.valorMora = t.fieldByName("VALOR_MORA").asDecimal();
    aberto.desconto = t.fieldByName("DESCONTO").asDecimal();
    aberto.abatimento = t.fieldByName("ABATIMENTO").asDecimal();
    aberto.diasAtraso = int(t.fieldByName("DIAS_ATRASO").asInteger());
    aberto.dataDesconto =
        t.fieldByName("DATA_DESCONTO").isNull() ? QDate() : t.fieldByName("DATA_DESCONTO").asDateTime().date();
    const bool direta =
        v_tipo_baixa == QLatin1String("D") || v_tipo_baixa == QLatin1String("F") || v_tipo_baixa == QLatin1String("N");
    const ValoresRecebimento v =
        ValoresPadraoRecebimento(aberto, p, DataBase->date(), direta && devolucao_integral == 1);
    abertoLido_[titulo] = aberto.valorAberto;
    db::Query w(DataBaseName());
    w.sql().setText(QStringLiteral(
        "INSERT INTO ZELTA_FIN.WORK_RECEBIMENTO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CHEQUE_PRE,"
        " SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1,"
        " ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2)"
        " VALUES (1, 1, :TITULO, DECODE(:ACRESCIMO1,0,NULL,:CONTA_ACRESCIMO1), :TIPO, :VALOR_BRUTO, :VALOR_LIQUIDO,"
        " :ACRESCIMO1, :ACRESCIMO2, :DESCONTO1, :DESCONTO2, TRUNC(:DATA),"
        " DECODE(:ACRESCIMO2,0,NULL,:CONTA_ACRESCIMO2), DECODE(:DESCONTO1,0,NULL,:CONTA_DESCONTO1),"
        " DECODE(:DESCONTO2,0,NULL,:CONTA_DESCONTO2))"));
    auto valor = [&](const char* nome, const core::Decimal& d) {
        w.paramByName(QString::fromLatin1(nome)).setAsDecimal(d);
    };
    auto conta = [&](const char* nome, const QString& numero) {
        w.paramByName(QString::fromLatin1(nome)).setValue(IdContaContabil(numero, empresa));
    };
    w.paramByName(QStringLiteral("TITULO")).setValue(titulo);
    w.paramByName(QStringLiteral("TIPO")).setValue(inteiro(Edit3));
    w.paramByName(QStringLiteral("DATA")).setValue(QDateTime(DataBase->date(), QTime()));
    valor("VALOR_BRUTO", v.bruto);
    valor("VALOR_LIQUIDO", v.liquido);
    valor("ACRESCIMO1", v.acrescimo1);
    valor("ACRESCIMO2", v.acrescimo2);
    valor("DESCONTO1", v.desconto1);
    valor("DESCONTO2", v.desconto2);
    conta("CONTA_ACRESCIMO1", v.contaAcrescimo1);
    conta("CONTA_ACRESCIMO2", v.contaAcrescimo2);
    conta("CONTA_DESCONTO1", v.contaDesconto1);
    conta("CONTA_DESCONTO2", v.contaDesconto2);
    w.execSql();
}

void TF_Recebimento_Titulo::AbreTrabalho(const QList<qint64>& titulos, bool preparando) {
    Q_Recebimento_Titulo.close();
    QString sql = sql_anterior;
    if (preparando) sql += QStringLiteral("AND (WORK_RECEBIMENTO.SEQUENCIAL_MOVIMENTO_BANCARIO = 1) ");
    sql += QStringLiteral("AND WORK_RECEBIMENTO.SEQUENCIAL_TITULO_RECEBER IN (") + listaChaves(titulos) +
           QStringLiteral(")\n ORDER BY TITULO_RECEBER.NUMERO_TITULO");
    Q_Recebimento_Titulo.sql().setText(sql);
    Q_Recebimento_Titulo.open();
    for (const char* c : {"VALOR", "VALOR_ABERTO", "VALOR_BRUTO", "VALOR_LIQUIDO", "ACRESCIMO1", "ACRESCIMO2",
                          "DESCONTO1", "DESCONTO2", "ACRESCIMOS", "DESCONTOS"})
        if (db::Field* f = Q_Recebimento_Titulo.findField(QString::fromLatin1(c))) f->setDisplayFormat(kMascaraValor);
}

void TF_Recebimento_Titulo::ConfereTitulo(qint64 titulo) {
    db::Query q(DataBaseName());
    q.open(QStringLiteral("SELECT DATA_BAIXA, ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(SEQUENCIAL_TITULO_RECEBER,"
                          " SYSDATE) VALOR_ABERTO, NUMERO_TITULO FROM ZELTA_FIN.TITULO_RECEBER"
                          " WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO FOR UPDATE"),
           {{QStringLiteral("TITULO"), titulo}});
    if (q.isEmpty()) throw Exception(db::UpdateSQL::kRegistroExcluido);
    const auto lido = abertoLido_.constFind(titulo);
    if (!q.fieldByName("DATA_BAIXA").isNull() ||
        (lido != abertoLido_.constEnd() && q.fieldByName("VALOR_ABERTO").asDecimal().rounded(2) != lido->rounded(2)))
        throw Exception(QStringLiteral("Atenção! O título %1 foi baixado ou alterado por outro usuário depois de "
                                       "listado. Atualize a lista e verifique!")
                            .arg(q.fieldByName("NUMERO_TITULO").asString()));
}

void TF_Recebimento_Titulo::b_baixarClick() {
    // 1.-2.
    if (inteiro(Edit3) == 0) {
        ui::Dialogs::messageDlg(QStringLiteral("Tipo de baixa inválida !"), ui::mtInformation, ui::mbOK);
        b_baixar->setEnabled(false);
        Edit3->setFocus();
        return;
    }
    if (!Edit3Exit()) return;
    if (!Q_Titulo_Aberto.active() || Q_Titulo_Aberto.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Não há título a baixar !"), ui::mtInformation, ui::mbOK);
        return;
    }
    // 3.-4.
    db::Query limpa(DataBaseName());
    limpa.sql().setText(QStringLiteral("delete from ZELTA_FIN.work_recebimento"));
    limpa.execSql();
    abertoLido_.clear();
    const db::Bookmark posicao = Q_Titulo_Aberto.bookmark();
    const QList<qint64> titulos = TitulosDaBaixa();
    // 5. Exactly the titles being settled.
    const QString recusa = VerificaEspecieTipoBaixa(inteiro(Edit3), titulos);
    if (!recusa.isEmpty()) {
        ui::Dialogs::messageDlg(recusa, ui::mtInformation, ui::mbOK);
        return;
    }
    // 6.
    Q_Titulo_Aberto.gotoBookmark(posicao);
    const int empresa = EmpresaBaixa();
    ParametroRecebimento p;
    if (!LeParametroRecebimento(empresa, p)) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! É preciso configurar a tabela de parâmetros financeiros!"),
                                ui::mtWarning, ui::mbOK);
        return;
    }
    // 8.
    const auto reativa = qScopeGuard([this] {
        Q_Recebimento_Titulo.close();
        Q_Recebimento_Titulo.sql().setText(sql_anterior);
        Reativa_Sql();
    });
    if (v_tipo_baixa == QLatin1String("D") || v_tipo_baixa == QLatin1String("F") ||
        v_tipo_baixa == QLatin1String("N")) {
        const qint64 titulo = Q_Titulo_Aberto.fieldByName("SEQUENCIAL_TITULO_RECEBER").asInteger();
        PreparaLinha(titulo, p, empresa);
        BaixaDireta(titulo);
        return;
    }
    for (qint64 t : titulos) PreparaLinha(t, p, empresa);
    DBGrid3->clearSelection();
    Q_Titulo_Aberto.first();
    if (v_tipo_baixa == QLatin1String("B")) {
        BaixaBanco(titulos, empresa);
    } else if (v_tipo_baixa == QLatin1String("C")) {
        AbreTrabalho(titulos, true);
        BaixaCheque();
    } else if (v_tipo_baixa == QLatin1String("V")) {
        const int clientes = db::Query::scalar(QStringLiteral("select count(distinct t.codigo_cliente) from "
                                                              "ZELTA_FIN.work_recebimento w, zelta_fin.titulo_receber t"
                                                              " where t.sequencial_titulo_receber = "
                                                              "w.sequencial_titulo_receber"),
                                               {}, 0)
                                 .toInt();
        if (clientes > 1) {
            ui::Dialogs::messageDlg(QStringLiteral("ATENÇÃO: Os titulos devem ser do mesmo cliente !"), ui::mtError,
                                    ui::mbOK);
            return;
        }
        AbreTrabalho(titulos, true);
        BaixaConversao();
    }
}

void TF_Recebimento_Titulo::BaixaConversao() {
    auto* conversao = new TF_Recebimento_Titulo_Conversao(this);
    F_Recebimento_Titulo_Conversao = conversao;
    const auto libera = qScopeGuard([conversao] { conversao->free(); });
    conversao->AbreDestino();
    conversao->showModal();
}

void TF_Recebimento_Titulo::BaixaDireta(qint64 titulo) {
    AbreTrabalho({titulo}, false);
    auto* detalhe = new TF_Recebimento_Titulo_Banco_Detalhe(this);
    F_Recebimento_Titulo_Banco_Detalhe = detalhe;
    int tag = 0;
    {
        const auto libera = qScopeGuard([detalhe] { detalhe->free(); });
        HabilitaControle(detalhe->ZozazoDBDateTimeEdit1, true);
        detalhe->AlteraRegistro(Q_Recebimento_Titulo);
        tag = detalhe->Tag;
    }
    if (tag == 1) GravaBaixaDireta(titulo);
}

void TF_Recebimento_Titulo::GravaBaixaDireta(qint64 titulo) {
    db::Query q(DataBaseName());
    db::Transaction t(q.database());
    ConfereTitulo(titulo);
    q.sql().setText(QStringLiteral(
        "INSERT INTO ZELTA_FIN.RECEBIMENTO_FATURA(SEQUENCIAL_RECEBIMENTO_FATURA, SEQUENCIAL_TITULO_RECEBER,"
        " CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1,"
        " DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2, OBSERVACAO, ID_EXECUCAO_BAIXA)"
        " SELECT ZELTA_FIN.SQ_RECEBIMENTO_FATURA.NEXTVAL, SEQUENCIAL_TITULO_RECEBER, NVL(CONTA_ACRESCIMO1, 0),"
        " CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA,"
        " NVL(CONTA_ACRESCIMO2, 0), NVL(CONTA_DESCONTO1, 0), NVL(CONTA_DESCONTO2, 0), OBSERVACAO, :EXECUCAO"
        "   FROM ZELTA_FIN.WORK_RECEBIMENTO WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"));
    q.paramByName(QStringLiteral("TITULO")).setValue(titulo);
    q.paramByName(QStringLiteral("EXECUCAO")).setValue(ExecucaoBaixa());
    q.execSql();
    if (q.rowsAffected() != 1) throw Exception(QStringLiteral("Título %1 sem linha de baixa preparada.").arg(titulo));
    t.commit();
}

void TF_Recebimento_Titulo::BaixaBanco(const QList<qint64>& titulos, int empresa) {
    AbreTrabalho(titulos, true);
    core::Decimal total;
    for (Q_Recebimento_Titulo.first(); !Q_Recebimento_Titulo.eof(); Q_Recebimento_Titulo.next())
        total = total + Q_Recebimento_Titulo.fieldByName("VALOR_LIQUIDO").asDecimal();
    Q_Recebimento_Titulo.first();
    auto* banco = new TF_Recebimento_Titulo_Banco(this);
    F_Recebimento_Titulo_Banco = banco;
    const auto libera = qScopeGuard([banco] { banco->free(); });
    banco->DateEdit1->setDate(DataBase->date());
    banco->Label9->setText(ui::valueText(ui::ValueKind::Money, total));
    banco->Edit7->setText(Q_Recebimento_Titulo.recordCount() < 2
                              ? Q_Recebimento_Titulo.fieldByName("NUMERO_TITULO").asString()
                              : QStringLiteral("DIVERSOS"));
    db::Query h(DataBaseName());
    h.open(QStringLiteral("select empresa.codigo_historico_recebimento CODIGO_HISTORICO, indice.codigo_indice,"
                          " indice.descricao  from zelta_fin.indice, zelta_fis.empresa"
                          " where indice.codigo_indice (+) = empresa.codigo_indice"
                          "   and empresa.codigo_empresa = :EMPRESA"),
           {{QStringLiteral("EMPRESA"), empresa}});
    banco->Edit5->setText(h.fieldByName("CODIGO_HISTORICO").asString());
    banco->Edit5Exit(nullptr);
    banco->Label14->setText(h.fieldByName("DESCRICAO").asString());
    banco->operacao = QStringLiteral("N");
    banco->showModal();
}

void TF_Recebimento_Titulo::BaixaCheque() {
    const QVariant sequencia =
        db::Query::scalar(QStringLiteral("select zelta_fin.sq_cheque_pre.nextval sequence from dual"));
    Q_Cheque_Pre.close();
    Q_Cheque_Pre.sql().setText(sql_anterior_cheque);
    Q_Cheque_Pre.open({{QStringLiteral("ultima_sequence"), sequencia},
                       {QStringLiteral("DATA"), QDateTime(DataBase->date(), QTime())}});
    auto* cheque = new TF_Recebimento_Titulo_Cheque(this);
    F_Recebimento_Titulo_Cheque = cheque;
    const auto libera = qScopeGuard([this, cheque] {
        cheque->free();
        if (Q_Cheque_Pre.active()) Q_Cheque_Pre.cancelUpdates();
        Q_Cheque_Pre.close();
    });
    cheque->operacao_cheque = QStringLiteral("N");
    cheque->showModal();
}

void TF_Recebimento_Titulo::Q_Cheque_PreAfterInsert(db::DataSet& d) {
    const int empresa = EmpresaBaixa();
    d.fieldByName("TIPO_PESSOA").setAsString(QStringLiteral("F"));
    d.fieldByName("CODIGO_EMPRESA").setValue(empresa);
    d.fieldByName("CODIGO_EMPRESA_LOCAL").setValue(empresa);
    d.fieldByName("NUMERO_COBRANCA").setValue(0);
    d.fieldByName("DATA").setValue(QDateTime(DataBase->date(), QTime()));
    d.fieldByName("CODIGO_TIPO_BAIXA").setValue(inteiro(Edit3));
    d.fieldByName("SEQUENCIAL_CHEQUE_PRE")
        .setValue(qint64(ProximoValorSequence(QStringLiteral("zelta_fin.sq_cheque_pre"))));
    if (Q_Recebimento_Titulo.active() && !Q_Recebimento_Titulo.isEmpty())
        d.fieldByName("CODIGO_REPRESENTANTE")
            .setValue(Q_Recebimento_Titulo.fieldByName("CODIGO_REPRESENTANTE").value());
    if (F_Recebimento_Titulo_Cheque) {
        const QVariant conta =
            db::Query::scalar(QStringLiteral("select C.sequencial_conta_corrente from zelta_fin.conta_corrente C"
                                             " where C.numero_conta = :conta"),
                              {{QStringLiteral("conta"), F_Recebimento_Titulo_Cheque->Edit3->text().trimmed()}});
        if (conta.isNull()) {
            ui::Dialogs::messageDlg(QStringLiteral("Número de Conta Corrente Inválido !"), ui::mtError, ui::mbOK);
            F_Recebimento_Titulo_Cheque->Edit3->setFocus();
            d.cancel();
            zelta::abort();
        }
        d.fieldByName("SEQUENCIAL_CONTA_CORRENTE").setValue(conta);
    }
    db::Query e(DataBaseName());
    e.open(QStringLiteral("SELECT e.codigo_especie, e.descricao, e.sequencial_especie_titulo"
                          "  FROM ZELTA_FIN.PARAMETROS p, ZELTA_FIN.ESPECIE_TITULO e"
                          " WHERE p.sequencial_especie_cheque = e.sequencial_especie_titulo"
                          "   AND p.codigo_empresa = :EMPRESA"),
           {{QStringLiteral("EMPRESA"), empresa}});
    d.fieldByName("CODIGO_ESPECIE").setValue(e.fieldByName("CODIGO_ESPECIE").value());
    d.fieldByName("DESCRICAO_ESPECIE").setValue(e.fieldByName("DESCRICAO").value());
}

void TF_Recebimento_Titulo::Q_Cheque_PreBeforePost(db::DataSet& d) {
    d.fieldByName("SEQUENCIAL_AGENCIA")
        .setValue(db::Query::scalar(QStringLiteral("SELECT SEQUENCIAL_AGENCIA FROM ZELTA_FIN.AGENCIA"
                                                   " WHERE CODIGO_AGENCIA = :AGENCIA AND CODIGO_BANCO = :BANCO"),
                                    {{QStringLiteral("AGENCIA"), d.fieldByName("CODIGO_AGENCIA").value()},
                                     {QStringLiteral("BANCO"), d.fieldByName("CODIGO_BANCO").value()}}));
    d.fieldByName("SEQUENCIAL_ESPECIE_TITULO")
        .setValue(db::Query::scalar(QStringLiteral("SELECT SEQUENCIAL_ESPECIE_TITULO FROM ZELTA_FIN.ESPECIE_TITULO"
                                                   " WHERE CODIGO_ESPECIE = :ESPECIE"),
                                    {{QStringLiteral("ESPECIE"), d.fieldByName("CODIGO_ESPECIE").value()}}));
}

void TF_Recebimento_Titulo::b_detalhesClick() {
    if (!Q_Titulo_Aberto.active() || Q_Titulo_Aberto.isEmpty()) return;
    auto* browse = new TF_Titulo_Receber_Novo(nullptr);
    const auto libera = qScopeGuard([browse] { browse->free(); });
    db::Query& q = browse->Q_Titulo_Receber;
    q.close();
    q.paramByName(QStringLiteral("EMPRESA")).setValue(Q_Titulo_Aberto.fieldByName("CODIGO_EMPRESA").value());
    q.paramByName(QStringLiteral("CHAVE")).setValue(Q_Titulo_Aberto.fieldByName("SEQUENCIAL_TITULO_RECEBER").value());
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        q.paramByName(QString::fromLatin1(p)).setValue(QStringLiteral("S"));
    q.open();
    TF_Titulo_Receber_Novo_Detalhe* detalhe = F_Titulo_Receber_Novo_Detalhe;
    if (!detalhe) return;
    // Only looked at from here.
    HabilitaControles(detalhe, false);
    detalhe->B_Sair->setEnabled(true);
    detalhe->showModal();
}

} // namespace zelta
