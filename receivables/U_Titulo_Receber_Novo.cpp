// The receivable-title browse: the title query the title window edits, its
// flags and the record-editor entries.
#include "receivables/U_Titulo_Receber_Novo.h"
#include "frame/Indisponivel.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ToolBar.h"
#include "receivables/U_EdocImpressaoBoleto.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Boleto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <memory>

namespace zelta {

QPointer<TF_Titulo_Receber_Novo_Detalhe> F_Titulo_Receber_Novo_Detalhe;
QPointer<TF_Titulo_Receber_Novo> F_Titulo_Receber_Novo;

namespace {

// The title with the names of what it refers to, the company and customer
// data of slip notices, and what the list shows about its slips.
const char* const kSqlTitulo = R"(SELECT * FROM (
SELECT /*PRG #4043*/ T.*,
       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, C.CGC CLIENTE_CNPJ, C.ID_ENTIDADE,
       TO_CHAR(NULL) DESCRICAO_EMPENHO,
       B.NOME NOME_BANCO,
       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.CGC EMPRESA_CNPJ, E.RAZAO_SOCIAL EMPRESA_RAZAO_SOCIAL,
       E.LOGRADOURO || DECODE(E.NUMERO, NULL, NULL, ', ' || E.NUMERO) EMPRESA_ENDERECO, E.CEP EMPRESA_CEP,
       E.UF EMPRESA_UF, E.MUNICIPIO EMPRESA_CIDADE,
       ET.CODIGO_ESPECIE, ET.DESCRICAO DESCRICAO_ESPECIE_TITULO,
       R.NOME RAZAO_SOCIAL_REPRESENTANTE,
       EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, EC.TIPO TIPO_COBRANCA,
       EL.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA_ORIGEM,
       CE.RAZAO_SOCIAL EMITENTE,
       TO_CHAR(NULL) DESCRICAO_OBJETO_CUSTO,
       CC.NUMERO_CONTA, CC.NOME NOME_CONTA_CORRENTE,
       CD.RAZAO_SOCIAL RAZAO_SOCIAL_CEDENTE,
       I.DESCRICAO DESCRICAO_INDICE, I.CIFRA,
       (SELECT IM.CIFRA FROM ZELTA_FIN.INDICE IM, ZELTA.CONFIG_ZELTA CZ WHERE IM.CODIGO_INDICE = CZ.MOEDA_NACIONAL) CIFRA_MOEDA_NACIONAL,
       TO_CHAR(NULL) COTACAO_DIA,
       ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER, SYSDATE) VALOR_ABERTO,
       ROUND(T.VALOR * ZELTA_FIN.VALOR_INDICE(T.CODIGO_INDICE, TRUNC(SYSDATE)), 2) VALOR_CONVERTIDO,
       CASE WHEN T.CODIGO_INDICE <> (SELECT CZ.MOEDA_NACIONAL FROM ZELTA.CONFIG_ZELTA CZ) THEN T.VALOR END VALOR_TOTAL_CONVERTIDO,
       CASE WHEN T.CODIGO_INDICE <> (SELECT CZ.MOEDA_NACIONAL FROM ZELTA.CONFIG_ZELTA CZ)
            THEN ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER, SYSDATE) END VALOR_ATUALIZADO_DOLAR,
       CASE WHEN T.CODIGO_INDICE <> (SELECT CZ.MOEDA_NACIONAL FROM ZELTA.CONFIG_ZELTA CZ)
            THEN ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER, SYSDATE) END VALOR_ABERTO_DOLAR,
       ZELTA_FIN.VALOR_INDICE(T.CODIGO_INDICE, T.DATA_EMISSAO) VALOR_CAMBIO,
       ZELTA_FIN.VALOR_INDICE(T.CODIGO_INDICE, TRUNC(SYSDATE)) COTACAO_HOJE,
       BC.NOME NOME_BANCO_CORRESPONDENTE, CCR.NUMERO_CONTA NUMERO_CONTA_CORRES, CCR.NOME NOME_CONTA_CORRES,
       DECODE(T.SITUACAO_APROVACAO, 'P', 'Pendente', 'N', 'Aguardando Aprovação', 'A', 'Aprovado', 'R', 'Reprovado')
         DESCRICAO_SITUACAO_APROVACAO,
       T.SITUACAO_APROVACAO SITUACAO_APROVA,
       ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_RECEBER, SYSDATE) VALOR_ATUALIZADO,
       0 "check",
       (SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER_BOLETO TB
         WHERE TB.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER) QTDE_BOLETOS
  FROM ZELTA_FIN.TITULO_RECEBER T
  LEFT JOIN ZELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE
  LEFT JOIN ZELTA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO
  LEFT JOIN ZELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA
  LEFT JOIN ZELTA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO
  LEFT JOIN ZELTA_VEN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE
  LEFT JOIN ZELTA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA
  LEFT JOIN ZELTA_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL
  LEFT JOIN ZELTA_FIN.CLIENTE CE ON CE.CODIGO_CLIENTE = T.CODIGO_CLIENTE_EMITENTE
  LEFT JOIN ZELTA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE
  LEFT JOIN ZELTA_FIN.CLIENTE CD ON CD.CODIGO_CLIENTE = T.CODIGO_CEDENTE
  LEFT JOIN ZELTA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE
  LEFT JOIN ZELTA_FIN.BANCO BC ON BC.CODIGO_BANCO = T.BANCO_CORRESPONDENTE
  LEFT JOIN ZELTA_FIN.CONTA_CORRENTE CCR ON CCR.SEQUENCIAL_CONTA_CORRENTE = T.SEQ_CONTA_CORRESPONDENTE
 WHERE T.SEQUENCIAL_TITULO_RECEBER = DECODE(:CHAVE, 0, T.SEQUENCIAL_TITULO_RECEBER, :CHAVE)
   AND T.CODIGO_EMPRESA = DECODE(:EMPRESA, 0, T.CODIGO_EMPRESA, :EMPRESA)
   AND ((:ABERTOS = 'S' AND T.DATA_BAIXA IS NULL)
     OR (:LIQUIDADOS = 'S' AND T.DATA_BAIXA IS NOT NULL)
     OR (:VENCIDOS = 'S' AND T.DATA_BAIXA IS NULL AND T.DATA_VENCIMENTO < TRUNC(SYSDATE)))
   AND /*PESQUISA*/ 1 = 1
)
/* Clausula WHERE */
/* Clausula ORDER BY */ ORDER BY DATA_VENCIMENTO, NUMERO_TITULO)";

// The title's own columns the window edits, written back as they are.
const char* const kColunasEditaveis[] = {
    "CODIGO_EMPRESA", "CODIGO_EMPRESA_LOCAL", "NUMERO_TITULO", "CODIGO_CLIENTE", "CODIGO_CLIENTE_EMITENTE",
    "CODIGO_REPRESENTANTE", "CODIGO_EMPENHO", "CODIGO_OBJETO_CUSTO", "ID_ESPECIE_COBRANCA", "CODIGO_BANCO",
    "SEQUENCIAL_CONTA_CORRENTE", "BANCO_CORRESPONDENTE", "SEQ_CONTA_CORRESPONDENTE", "CODIGO_CEDENTE", "ORIGEM",
    "MANUAL", "SITUACAO_APROVACAO", "DATA_EMISSAO", "DATA_VENCIMENTO_ORIGINAL", "DATA_VENCIMENTO", "VALOR", "MULTA",
    "MORA_DIARIA", "DESCONTO", "DATA_DESCONTO", "DESPESAS", "CODIGO_INDICE", "DATA_FECHAMENTO_CAMBIO",
    "VALOR_FECHAMENTO_CAMBIO", "NOTA_SAIDA", "ESPECIE_NOTA", "SERIE_NOTA", "OBSERVACAO", "DATA_LUCRO_PERDA",
    "CODIGO_INDICE_LUCRO_PERDA", "VALOR_LUCRO_PERDA",
};

// The species is typed by its code; the title keeps the species' key.
const char* const kEspecie =
    "(SELECT MIN(SEQUENCIAL_ESPECIE_TITULO) FROM ZELTA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :CODIGO_ESPECIE)";

QString sqlAltera() {
    QStringList sets;
    for (const char* c : kColunasEditaveis) sets << QStringLiteral("%1 = :%1").arg(QString::fromLatin1(c));
    // Species may share a code: a title keeps its own while its code stays.
    sets << QStringLiteral(
                "SEQUENCIAL_ESPECIE_TITULO = NVL((SELECT E.SEQUENCIAL_ESPECIE_TITULO FROM ZELTA_FIN.ESPECIE_TITULO E "
                "WHERE E.SEQUENCIAL_ESPECIE_TITULO = :OLD_SEQUENCIAL_ESPECIE_TITULO AND E.CODIGO_ESPECIE = "
                ":CODIGO_ESPECIE), ") +
                QString::fromLatin1(kEspecie) + u')';
    return QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER SET ") + sets.join(QStringLiteral(", ")) +
           QStringLiteral(" WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER");
}

QString sqlInsere() {
    QStringList colunas{QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), QStringLiteral("USUARIO_CRIACAO"),
                        QStringLiteral("DATA_CRIACAO"), QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")};
    QStringList valores{QStringLiteral(":SEQUENCIAL_TITULO_RECEBER"), QStringLiteral(":USUARIO_CRIACAO"),
                        QStringLiteral(":DATA_CRIACAO"), QString::fromLatin1(kEspecie)};
    for (const char* c : kColunasEditaveis) {
        colunas << QString::fromLatin1(c);
        valores << u':' + QString::fromLatin1(c);
    }
    return QStringLiteral("INSERT INTO ZELTA_FIN.TITULO_RECEBER (") + colunas.join(QStringLiteral(", ")) +
           QStringLiteral(") VALUES (") + valores.join(QStringLiteral(", ")) + u')';
}

struct Pesquisa {
    const char* caption;
    const char* coluna;
};
const Pesquisa kCamposPesquisa[] = {
    {"Numero Titulo", "NUMERO_TITULO"}, {"Cliente", "RAZAO_SOCIAL_CLIENTE"}, {"Chave", "SEQUENCIAL_TITULO_RECEBER"},
    {"Nota Saída", "NOTA_SAIDA"},       {"Nosso Número", "NUMERO_TITULO_BANCO"},
};
const Pesquisa kOperadores[] = {
    {"Contendo", "LIKE '%' || :PALAVRA || '%'"}, {"Igual", "= :PALAVRA"}, {"Começando com", "LIKE :PALAVRA || '%'"}};

} // namespace

QStringList TF_Titulo_Receber_Novo::CamposPesquisa() {
    QStringList l;
    for (const Pesquisa& p : kCamposPesquisa) l << QString::fromUtf8(p.caption);
    return l;
}

QStringList TF_Titulo_Receber_Novo::OperadoresPesquisa() {
    QStringList l;
    for (const Pesquisa& p : kOperadores) l << QString::fromUtf8(p.caption);
    return l;
}

TF_Titulo_Receber_Novo::TF_Titulo_Receber_Novo(QWidget* owner)
    : TF_EntryGrid2(owner), Q_Empresa(DataBaseName(), QStringLiteral("Q_Empresa")),
      Q_Titulo_Receber(DataBaseName(), QStringLiteral("Q_Titulo_Receber")), UpdateSQL1(QStringLiteral("UpdateSQL1")),
      DS_Titulo_Receber(QStringLiteral("DS_Titulo_Receber"), &Q_Titulo_Receber) {
    setObjectName(QStringLiteral("F_Titulo_Receber_Novo"));
    setCaption(QStringLiteral("Títulos a Receber"));
    Q_Empresa.sql().setText(QStringLiteral(
        "SELECT /*PRG #4043*/ 0 CODIGO_EMPRESA, '<Todas>' RAZAO_SOCIAL FROM DUAL UNION ALL "
        "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM ZELTA_FIS.EMPRESA ORDER BY 1"));
    Q_Titulo_Receber.sql().setText(QString::fromUtf8(kSqlTitulo));
    UpdateSQL1.modifySQL().setText(sqlAltera());
    UpdateSQL1.insertSQL().setText(sqlInsere());
    UpdateSQL1.deleteSQL().setText(
        QStringLiteral("DELETE FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER"));
    Q_Titulo_Receber.setCachedUpdates(true);
    Q_Titulo_Receber.setUpdateObject(&UpdateSQL1);
    Q_Titulo_Receber.setKeyFields(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"));
    Q_Titulo_Receber.paramByName(QStringLiteral("CHAVE")).setAsInteger(0);
    Q_Titulo_Receber.paramByName(QStringLiteral("EMPRESA")).setAsInteger(0);
    for (const char* p : {"ABERTOS", "LIQUIDADOS", "VENCIDOS"})
        Q_Titulo_Receber.paramByName(QString::fromLatin1(p)).setAsString(QStringLiteral("S"));
    Q_Titulo_Receber.afterOpen = [this](db::DataSet& d) { Q_Titulo_ReceberAfterOpen(d); };
    Q_Titulo_Receber.onNewRecord = [this](db::DataSet& d) { Q_Titulo_ReceberNewRecord(d); };
    Q_Titulo_Receber.beforePost = [this](db::DataSet& d) { Q_Titulo_ReceberBeforePost(d); };
    Q_Titulo_Receber.afterPost = [this](db::DataSet& d) { Q_Titulo_ReceberAfterPost(d); };
    MontaTela();
    MainTable = &Q_Titulo_Receber;
    Grid = DBGrid1;
    fireCreate();
}

TF_Titulo_Receber_Novo::~TF_Titulo_Receber_Novo() = default;

void TF_Titulo_Receber_Novo::MontaTela() {
    resize(1000, 560);
    auto* topo = new QWidget(this);
    topo->setObjectName(QStringLiteral("Panel1"));
    auto* linha = new QHBoxLayout(topo);
    linha->addWidget(new QLabel(QStringLiteral("Empresa"), topo));
    DBLookupComboBox1 = new QComboBox(topo);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(220);
    linha->addWidget(DBLookupComboBox1);
    auto* pesquisa = new QGroupBox(QStringLiteral("Pesquisa"), topo);
    auto* lp = new QHBoxLayout(pesquisa);
    ComboBox1 = new QComboBox(pesquisa);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(CamposPesquisa());
    ComboBox2 = new QComboBox(pesquisa);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems(OperadoresPesquisa());
    Word_Search = new QLineEdit(pesquisa);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    B_Pesquisa = new ui::SpeedButton(QStringLiteral("B_Pesquisa"), QStringLiteral("Pesquisa"), pesquisa);
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, ComboBox2, Word_Search, B_Pesquisa}) lp->addWidget(w);
    linha->addWidget(pesquisa, 1);
    CheckBox1 = new QCheckBox(QStringLiteral("Abertos"), topo);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    CheckBox2 = new QCheckBox(QStringLiteral("Liquidados"), topo);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox3 = new QCheckBox(QStringLiteral("Vencidos"), topo);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3}) linha->addWidget(c);
    ClientLayout()->addWidget(topo);

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setDataSource(&DS_Titulo_Receber);
    DBGrid1->setStyles(EstiloGrade());
    const ui::ColumnSpec colunas[] = {
        {nullptr, "check", "Gerar", 40},
        {nullptr, "CODIGO_EMPRESA", "Empresa", 55},
        {nullptr, "SEQUENCIAL_TITULO_RECEBER", "Chave", 60},
        {nullptr, "CODIGO_ESPECIE", "Espécie", 55},
        {nullptr, "NUMERO_TITULO", "Número", 90},
        {nullptr, "CODIGO_CLIENTE", "Cliente", 60},
        {nullptr, "RAZAO_SOCIAL_CLIENTE", "Razão Social", 220},
        {nullptr, "DATA_EMISSAO", "Emissão", 80},
        {nullptr, "DATA_VENCIMENTO", "Vencimento", 80},
        {nullptr, "VALOR", "Valor", 90},
        {nullptr, "VALOR_ATUALIZADO", "Valor Atualizado", 100},
        {nullptr, "NUMERO_TITULO_BANCO", "Nº Título Banco", 100},
        {nullptr, "QTDE_BOLETOS", "Boletos", 50},
        {nullptr, "DATA_BAIXA", "Liquidação", 80},
    };
    // Only "Gerar" is the clerk's to tick; the title is changed in its own window.
    for (ui::GridColumn* c : DBGrid1->addColumns(colunas, QStringLiteral("DBGrid1")))
        c->setReadOnly(c->fieldName() != QLatin1String("check"));
    DBGrid1->columnByField(QStringLiteral("check"))->setCheckBox(QStringLiteral("1"), QStringLiteral("0"));
    b_Boleto = AdicionaBotao(QStringLiteral("b_Boleto"), QStringLiteral("&Boletos"),
                             QStringLiteral("Gerar os boletos dos títulos marcados"));
    ui::bindClick(b_Boleto, this, &TF_Titulo_Receber_Novo::b_BoletoClick);
    DBGrid1->onDblClick = [this](QObject* s) { B_AlteraClick(s); };
    LigaCliqueTitulo(DBGrid1);
    ClientLayout()->addWidget(DBGrid1, 1);
    ui::bindClick(B_Novo, this, &TF_Titulo_Receber_Novo::B_NovoClick);
    ui::bindClick(B_Pesquisa, this, &TF_Titulo_Receber_Novo::B_PesquisaClick);
}

void TF_Titulo_Receber_Novo::FormCreate(QObject* sender) {
    TF_EntryGrid2::FormCreate(sender);
    F_Titulo_Receber_Novo = this;
    F_Titulo_Receber_Novo_Detalhe = new TF_Titulo_Receber_Novo_Detalhe(this);
    // The instalments listed by the last generation belong to no one any more.
    LimpaClausulaIn(33);
}

void TF_Titulo_Receber_Novo::FormShow(QObject* sender) {
    Q_Empresa.close();
    Q_Empresa.open();
    DBLookupComboBox1->clear();
    for (Q_Empresa.first(); !Q_Empresa.eof(); Q_Empresa.next())
        DBLookupComboBox1->addItem(Q_Empresa.fieldByName("RAZAO_SOCIAL").asString(),
                                   Q_Empresa.fieldByName("CODIGO_EMPRESA").asInteger());
    DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->findData(0));
    B_PesquisaClick();
    TF_EntryGrid2::FormShow(sender);
}

void TF_Titulo_Receber_Novo::FormDestroy(QObject* sender) {
    if (F_Titulo_Receber_Novo_Detalhe && F_Titulo_Receber_Novo_Detalhe->parent() == this) {
        F_Titulo_Receber_Novo_Detalhe->free();
        F_Titulo_Receber_Novo_Detalhe = nullptr;
    }
    if (F_Titulo_Receber_Novo == this) F_Titulo_Receber_Novo = nullptr;
    TF_EntryGrid2::FormDestroy(sender);
}

void TF_Titulo_Receber_Novo::B_PesquisaClick() {
    db::Query& q = Q_Titulo_Receber;
    q.close();
    QString sql = QString::fromUtf8(kSqlTitulo);
    const QString palavra = Word_Search->text().trimmed();
    const int campo = ComboBox1->currentIndex(), operador = ComboBox2->currentIndex();
    // The column and the operator come from the lists above; the typed text only ever goes as a parameter.
    if (!palavra.isEmpty() && campo >= 0 && campo < int(std::size(kCamposPesquisa)) && operador >= 0 &&
        operador < int(std::size(kOperadores)))
        sql.replace(QStringLiteral("/*PESQUISA*/ 1 = 1"),
                    QStringLiteral("UPPER(TO_CHAR(T.%1)) %2")
                        .arg(QString::fromLatin1(kCamposPesquisa[campo].coluna), QString::fromLatin1(kOperadores[operador].coluna)));
    const QString atual = q.sql().text();
    if (atual != sql) q.sql().setText(sql);
    if (q.findParam(QStringLiteral("PALAVRA"))) q.paramByName(QStringLiteral("PALAVRA")).setAsString(palavra.toUpper());
    q.paramByName(QStringLiteral("EMPRESA")).setAsInteger(DBLookupComboBox1->currentData().toInt());
    q.paramByName(QStringLiteral("ABERTOS")).setAsString(CheckBox1->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    q.paramByName(QStringLiteral("LIQUIDADOS")).setAsString(CheckBox2->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    q.paramByName(QStringLiteral("VENCIDOS")).setAsString(CheckBox3->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    q.open();
    if (v_new_sequencial != 0) q.locate(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), v_new_sequencial);
}

void TF_Titulo_Receber_Novo::MostraTitulo(double sequencialTitulo) {
    auto* browse = new TF_Titulo_Receber_Novo(nullptr);
    auto libera = qScopeGuard([browse] { browse->free(); });
    db::Query& q = browse->Q_Titulo_Receber;
    q.paramByName(QStringLiteral("CHAVE")).setAsFloat(sequencialTitulo);
    q.open();
    if (q.isEmpty())
        throw Exception(QStringLiteral("Título a receber %1 não encontrado.").arg(qint64(sequencialTitulo)));
    TF_Titulo_Receber_Novo_Detalhe* detalhe = F_Titulo_Receber_Novo_Detalhe;
    detalhe->B_Novo->setVisible(false);
    detalhe->Novo1->setVisible(false);
    detalhe->AlteraRegistro(q);
}

void TF_Titulo_Receber_Novo::InsereInconsistencia(const QString& msg, double sequencial_titulo_receber) {
    db::Query q(DataBaseName());
    q.sql().setText(QStringLiteral(
        "INSERT INTO ZELTA_FIN.TITULO_RECEB_INCONSISTENCIA (ID_TITULO_RECEB_INCONSISTENCIA, SEQUENCIAL_TITULO_RECEBER, "
        "MENSAGEM, "
        "DATA_CRIACAO) VALUES (ZELTA_FIN.SQ_TITULO_RECEB_INCONSISTENCIA.NEXTVAL, :TITULO, :MENSAGEM, SYSDATE)"));
    q.paramByName(QStringLiteral("TITULO")).setAsFloat(sequencial_titulo_receber);
    q.paramByName(QStringLiteral("MENSAGEM")).setAsString(msg.left(4000));
    q.execSql();
}

void TF_Titulo_Receber_Novo::B_NovoClick(QObject*) {
    if (!Q_Titulo_Receber.active()) B_PesquisaClick();
    F_Titulo_Receber_Novo_Detalhe->NovoRegistro(Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::B_AlteraClick(QObject*) {
    if (!Q_Titulo_Receber.active() || Q_Titulo_Receber.isEmpty()) return;
    if (consulta)
        F_Titulo_Receber_Novo_Detalhe->ConsultaRegistro(Q_Titulo_Receber);
    else
        F_Titulo_Receber_Novo_Detalhe->AlteraRegistro(Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::B_ExcluiClick(QObject*) {
    AvisaIndisponivel(QStringLiteral("Esta operação ainda não está disponível."));
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterOpen(db::DataSet&) {
    if (F_Titulo_Receber_Novo_Detalhe) F_Titulo_Receber_Novo_Detalhe->AbreInformacoesTitulo();
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberNewRecord(db::DataSet& d) {
    d.fieldByName("SEQUENCIAL_TITULO_RECEBER").setAsFloat(ProximoValorSequence(QStringLiteral("ZELTA_FIN.SQ_TITULO_RECEBER")));
    d.fieldByName("CODIGO_EMPRESA").setValue(EmpresaAtual());
    d.fieldByName("ORIGEM").setAsString(QStringLiteral("D"));
    d.fieldByName("MANUAL").setAsInteger(1);
    d.fieldByName("SITUACAO_APROVACAO").setAsString(QStringLiteral("P"));
    d.fieldByName("DATA_EMISSAO").setAsDateTime(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
    d.fieldByName("USUARIO_CRIACAO").setAsString(UsuarioAtual());
    d.fieldByName("DATA_CRIACAO").setAsDateTime(DataHoraServidor());
    d.fieldByName("CODIGO_INDICE").setValue(LeConfiguracao(QStringLiteral("MOEDA_NACIONAL")));
}

// Whether the row's only change is the "Gerar" tick, which is no change of the title.
bool TF_Titulo_Receber_Novo::SoMarcacao(db::DataSet& d) {
    if (d.state() != db::State::Edit) return false;
    const db::Field* marca = d.findField(QStringLiteral("check"));
    if (!marca || marca->value() == marca->oldValue()) return false;
    for (const db::Field* f : d.fields())
        if (f->fieldName() != QLatin1String("check") && f->value() != f->oldValue()) return false;
    return true;
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterPost(db::DataSet&) {
    // The tick stays on the row shown and never reaches the database.
    if (marcando_) Q_Titulo_Receber.commitUpdates();
    marcando_ = false;
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberBeforePost(db::DataSet& d) {
    marcando_ = SoMarcacao(d);
    if (marcando_ || !F_Titulo_Receber_Novo_Detalhe) return;
    F_Titulo_Receber_Novo_Detalhe->verifica_conta_contabil();
    F_Titulo_Receber_Novo_Detalhe->ValidaContaCorrente();
}

bool TF_Titulo_Receber_Novo::habilitarDataEmissao(db::DataSet& DataSet) {
    return DataSet.state() == db::State::Insert &&
           DataSet.fieldByName("ORIGEM").asString().startsWith(u'D');
}

int TF_Titulo_Receber_Novo::QuantidadeTitulosSelecionados(bool somenteNovos) {
    int n = 0;
    db::Query& q = Q_Titulo_Receber;
    if (!q.active()) return 0;
    const db::Bookmark volta = q.bookmark();
    for (q.first(); !q.eof(); q.next())
        if (q.fieldByName("check").asInteger() == 1 &&
            (!somenteNovos || q.fieldByName("QTDE_BOLETOS").asInteger() == 0))
            ++n;
    if (q.bookmarkValid(volta)) q.gotoBookmark(volta);
    return n;
}

// The slips of the ticked titles: the new ones through the title window's
// batch, then the stored ones opened or printed as the first dialog chose;
// each title's refusal is recorded as its inconsistency.
void TF_Titulo_Receber_Novo::b_BoletoClick() {
    const int n = QuantidadeTitulosSelecionados(false);
    if (n < 1) {
        ui::Dialogs::messageDlg(QStringLiteral("Nenhum título foi selecionado."), ui::mtWarning, ui::mbOK);
        return;
    }
    const QString s = n >= 2 ? QStringLiteral("s") : QString();
    if (ui::Dialogs::messageDlg(QStringLiteral("Confirma a geração do") + s + QStringLiteral(" boleto") + s +
                                    QStringLiteral(" do") + s + QStringLiteral(" Título") + s +
                                    QStringLiteral(" selecionado") + s + u'?',
                                ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    TF_Titulo_Receber_Novo_Detalhe* d = F_Titulo_Receber_Novo_Detalhe;
    if (!d) return;
    db::Query& q = Q_Titulo_Receber;
    BoletosNovos = QuantidadeTitulosSelecionados(true);
    d->vMostrouTelaImpressaoBoleto = false;
    d->vErroHomologacao = false;
    auto fim = qScopeGuard([&] {
        d->ImpressaoBoletoPelaTelaTituloReceber = false;
        q.close();
        q.open();
    });
    if (BoletosNovos > 0) {
        d->ImpressaoBoletoPelaTelaTituloReceber = true;
        d->btnNovoBoleto->setEnabled(true);
        d->GeraBoletosLote();
    }
    for (q.first(); !q.eof(); q.next()) {
        if (q.fieldByName("check").asInteger() != 1 || q.fieldByName("QTDE_BOLETOS").asInteger() == 0) continue;
        const double titulo = q.fieldByName("SEQUENCIAL_TITULO_RECEBER").asFloat();
        d->ImpressaoBoletoPelaTelaTituloReceber = true;
        try {
            db::Query limpa(DataBaseName());
            limpa.sql().setText(QStringLiteral(
                "DELETE FROM ZELTA_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER = :T"));
            limpa.paramByName(QStringLiteral("T")).setAsFloat(titulo);
            limpa.execSql();
            if (q.fieldByName("TIPO_COBRANCA").asString() != QLatin1String("CO")) {
                InsereInconsistencia(
                    QStringLiteral(
                        "Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!"),
                    titulo);
            } else if (!q.fieldByName("DATA_BAIXA").isNull()) {
                InsereInconsistencia(QStringLiteral("Não é permitido gerar boleto de títulos liquidados!"), titulo);
            } else if (d->vMostrouTelaImpressaoBoleto) {
                TF_eDocImpressaoBoleto documento(this);
                documento.ImpressaoBoletoPelaTelaTituloReceber = true;
                documento.Empresa = q.fieldByName("CODIGO_EMPRESA").asFloat();
                documento.ImprimeBoletoGerado(titulo, ImprimeVisualiza == QLatin1String("V"));
            } else {
                auto janela = std::make_unique<TF_Titulo_Receber_Novo_Detalhe_Boleto>(this, d, this);
                janela->ImpressaoBoletoPelaTelaTituloReceber = true;
                janela->setSequencialTitulo(titulo);
                janela->HabilitaDesabilitaComponentes(BoletosNovos > 0);
                janela->showModal();
                d->vMostrouTelaImpressaoBoleto = true;
            }
        } catch (const Abort&) {
            throw;
        } catch (const std::exception& e) {
            InsereInconsistencia(QString::fromUtf8(e.what()), titulo);
        }
    }
    if (d->vErroHomologacao)
        ui::Dialogs::messageDlg(QStringLiteral("Há contas sem homologação de boleto entre os títulos marcados. Veja as "
                                               "inconsistências de cada título."),
                                ui::mtWarning, ui::mbOK);
}

} // namespace zelta
