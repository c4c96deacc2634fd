/*
 * Lists billed invoices with open collection titles, lets the clerk pick some, and prints their
 * bank slips by one of two routes. PreparaCarga or PreparaNotaAvulsa fills Q_Nota first; FormShow
 * then takes the bank from its first row and selects the rows. Both print handlers turn the
 * selection into invoice ids and hand them to the slip query through ZELTA.CLAUSULA_IN, under key
 * 0 for pre-printed forms and key 9 for plain paper. The first route passes a prepared query to a
 * layout found by name, while the second walks the titles itself.
 */
#include "receivables/U_Nota_Faturada_Detalhe_Impressao.h"

#include "bankslip/qsCobranca.h"
#include "frame/C_PesquisaGlobal.h"
#include "frame/LibraryFrame.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ToolBar.h"
#include "receivables/U_EdocImpressaoBoleto.h"

#include <QGridLayout>
#include <QScopeGuard>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <memory>
#include <set>

namespace zelta {

namespace {

// The load's invoices with an open title of a collection species, the title
// reached through its order (merchant loads: the invoice's own client, and
// the invoice's order category). MARCHANT counts the load's orders sold by a
// merchant to himself: a representative that is the client's own entity, on
// a commission of composition "R".
const char* const kSqlNotaCarga =
    R"(SELECT /*PRG# 4493*/ DISTINCT TIT.CODIGO_BANCO, NF.SEQUENCIAL_NOTA_SAIDA, NF.NOTA_SAIDA,
       NF.VALOR_TOTAL, NF.DATA_EMISSAO, CLI.CGC, CLI.INSCRICAO_ESTADUAL, CLI.RAZAO_SOCIAL,
       DECODE(TIT.SITUACAO, 'G', 'Gerado', 'I', 'Impresso', '') SITUACAO,
       (SELECT COUNT(1)
          FROM ZELTA_VEN.PEDIDO PM, ZELTA_FIN.CLIENTE CM, ZELTA_VEN.REPRESENTANTE RP, ZELTA_VEN.TIPO_COMISSAO TC
         WHERE PM.SEQUENCIAL_ROMANEIO = NF.SEQUENCIAL_ROMANEIO
           AND CM.CODIGO_CLIENTE = PM.CODIGO_CLIENTE
           AND RP.CODIGO_REPRESENTANTE = PM.CODIGO_REPRESENTANTE
           AND RP.ID_ENTIDADE = CM.ID_ENTIDADE
           AND TC.ID_TIPO_COMISSAO = RP.ID_TIPO_COMISSAO
           AND TC.COMPOSICAO = 'R') MARCHANT,
       ROM.DISTRIBUIR%2
  FROM ZELTA_MAT.NOTA_SAIDA NF
  LEFT JOIN ZELTA_VEN.ROMANEIO ROM ON ROM.SEQUENCIAL_ROMANEIO = NF.SEQUENCIAL_ROMANEIO
  JOIN ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA
  JOIN ZELTA_FIN.TITULO_RECEBER TIT ON TIT.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER
  LEFT JOIN ZELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = RT.SEQUENCIAL_PEDIDO
  JOIN ZELTA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = NVL(P.ID_ESPECIE_COBRANCA, TIT.ID_ESPECIE_COBRANCA)
  JOIN ZELTA_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = %1
 WHERE NF.SEQUENCIAL_ROMANEIO = :ROMANEIO AND TIT.DATA_BAIXA IS NULL AND E.TIPO = 'CO'
 ORDER BY NF.NOTA_SAIDA)";

// One stand-alone invoice, the title reached through the invoice.
const char* const kSqlNotaAvulsa =
    R"(SELECT /*PRG# 4493*/ DISTINCT TIT.CODIGO_BANCO, NF.SEQUENCIAL_NOTA_SAIDA, NF.NOTA_SAIDA,
       NF.VALOR_TOTAL, NF.DATA_EMISSAO, CLI.CGC, CLI.INSCRICAO_ESTADUAL, CLI.RAZAO_SOCIAL,
       DECODE(TIT.SITUACAO, 'G', 'Gerado', 'I', 'Impresso', '') SITUACAO, 0 MARCHANT, 'N' DISTRIBUIR
  FROM ZELTA_MAT.NOTA_SAIDA NF
  JOIN ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA
  JOIN ZELTA_FIN.TITULO_RECEBER TIT ON TIT.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER
  JOIN ZELTA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = TIT.ID_ESPECIE_COBRANCA
  JOIN ZELTA_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = TIT.CODIGO_CLIENTE
 WHERE NF.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA AND TIT.DATA_BAIXA IS NULL AND E.TIPO = 'CO'
 ORDER BY NF.NOTA_SAIDA)";

// Tells whether some value is index-linked by returning a row or none. :NOTA switches on one
// branch: 'F' looks at the price tables of the load's orders, 'A' at the titles of one invoice.
// Index code 1 counts as not linked, and a title without a code is read as 1, so codes NULL and 1
// give no row while a code 2 gives one.
const char* const kSqlIndice = R"(SELECT /*PRG# 4493*/ 1 FROM ZELTA_VEN.TABELA_PRECO TP, ZELTA_VEN.PEDIDO P
 WHERE :NOTA = 'F' AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND TP.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO AND TP.CODIGO_INDICE <> 1
UNION ALL
SELECT 1 FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT, ZELTA_FIN.TITULO_RECEBER T
 WHERE :NOTA = 'A' AND RT.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA
   AND T.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER AND NVL(T.CODIGO_INDICE, 1) <> 1)";

// What the bank's dot-matrix layout prints: one row per open title of a
// collection species of the bank; the selection and the order are appended.
const char* const kSqlImpressaoBoleto = R"(SELECT /*PRG# 4493*/ :NUMERO_PRIMEIRO_BOLETO NUMERO_PRIMEIRO_BOLETO,
       TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER, TITULO_RECEBER.DATA_EMISSAO, TITULO_RECEBER.NUMERO_TITULO,
       TITULO_RECEBER.NUMERO_TITULO_BANCO,
       DECODE(E.IMPRESSAO_VENCIMENTO_FAT, 'O', TITULO_RECEBER.DATA_VENCIMENTO_ORIGINAL, TITULO_RECEBER.DATA_VENCIMENTO) DATA_VENCIMENTO,
       CASE WHEN NVL(TITULO_RECEBER.CODIGO_INDICE, 1) <> 1
            THEN TITULO_RECEBER.VALOR * ZELTA_FIN.VALOR_INDICE(TITULO_RECEBER.CODIGO_INDICE, :DATA_BASE)
            ELSE TITULO_RECEBER.VALOR END VALOR,
       ROUND(TITULO_RECEBER.VALOR * NVL(TITULO_RECEBER.DESCONTO, 0) / 100, 2) VALOR_DESCONTO, TITULO_RECEBER.DATA_DESCONTO,
       TITULO_RECEBER.MORA_DIARIA, EMP.CODIGO_EMPRESA, EMP.CGC CNPJ, EMP.RAZAO_SOCIAL NOME_EMPRESA, CLI.RAZAO_SOCIAL,
       ZELTA.FORMATA_CNPJ(CLI.CGC) CNPJ_CLIENTE,
       NVL(CLI.ENDERECO_COBRANCA, CLI.ENDERECO) ENDERECO, NVL(CLI.BAIRRO_COBRANCA, CLI.BAIRRO) BAIRRO,
       NVL(CLI.CEP_COBRANCA, CLI.CEP) CEP, NVL(CLI.CIDADE_COBRANCA, CLI.CIDADE) CIDADE, NVL(CLI.UF_COBRANCA, CLI.UF) UF,
       CLI.RAZAO_SOCIAL || ', ' || ZELTA.FORMATA_CNPJ(CLI.CGC) NOME_CGC_CLIENTE,
       TITULO_RECEBER.CODIGO_CLIENTE || '/' || TITULO_RECEBER.CODIGO_REPRESENTANTE CODIGO_CLIENTE_REPRESENTANTE,
       TITULO_RECEBER.CODIGO_REPRESENTANTE, TITULO_RECEBER.CODIGO_CLIENTE, E.VALOR_MINIMO VALOR_MINIMO_BOLETO,
       E.TAXA_ADICIONAL, ' ' INSTRUCAO, ' ' OBSERVACAO_ESPECIE,
       DECODE(CLI.UTILIZA_MORA_DIARIA, 1, CLI.PERCENTUAL_MORA_DIARIA, E.PERCENTUAL_MORA_DIARIA) / 100 MORA
  FROM ZELTA_MAT.NOTA_SAIDA NOTA_SAIDA, ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT, ZELTA_FIN.TITULO_RECEBER TITULO_RECEBER,
       ZELTA_FIN.ESPECIE_COBRANCA E, ZELTA_FIN.CLIENTE CLI, ZELTA_FIS.EMPRESA EMP
 WHERE RT.SEQUENCIAL_NOTA_SAIDA = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA
   AND TITULO_RECEBER.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER AND TITULO_RECEBER.DATA_BAIXA IS NULL
   AND E.ID_ESPECIE_COBRANCA = TITULO_RECEBER.ID_ESPECIE_COBRANCA AND E.TIPO = 'CO'
   AND TITULO_RECEBER.CODIGO_BANCO = DECODE(:BANCO, 0, TITULO_RECEBER.CODIGO_BANCO, :BANCO)
   AND CLI.CODIGO_CLIENTE = TITULO_RECEBER.CODIGO_CLIENTE AND EMP.CODIGO_EMPRESA = TITULO_RECEBER.CODIGO_EMPRESA)";

const QString kSelecione = QStringLiteral("Selecione alguma Nota para poder imprimir o boleto!!!");

// Reads a whole number typed with or without thousands dots: "1.234" gives 1234. Empty text, a
// decimal comma or letters give 0, so callers cannot tell a bad entry from a typed zero.
qint64 Inteiro(const QLineEdit* e) {
    bool ok = false;
    const qint64 n = e->text().trimmed().remove(u'.').toLongLong(&ok);
    return ok ? n : 0;
}

// Exact, case-sensitive match on the activity codes for which b_imprimeClick also checks the
// length of the first slip number.
bool SetorPorClausula(const QString& ramo) { return ramo == QLatin1String("FRIG") || ramo == QLatin1String("SOAP"); }

} // namespace

QString SqlImpressaoBoletoMatricial() { return QString::fromUtf8(kSqlImpressaoBoleto); }

// Rebuilds the whole statement from sqlBase on each call, so conditions from an earlier run do not
// pile up. sqlBase has to end inside its WHERE clause, because the text added next begins with
// "and". The query is left closed, and the invoices must be stored under key 0 before it is
// opened.
void PreparaBoletosMatriciais(db::Query& boletos, const QString& sqlBase, qint64 primeiroBoleto, qint64 banco,
                              const QVariant& dataBase) {
    boletos.close();
    boletos.sql().setText(sqlBase);
    boletos.sql().add(QStringLiteral(
        "and nota_saida.sequencial_nota_saida in ( SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 0) "));
    boletos.sql().add(QStringLiteral(" order by titulo_receber.numero_titulo "));
    boletos.paramByName(QStringLiteral("NUMERO_PRIMEIRO_BOLETO")).setValue(primeiroBoleto);
    // With 0 the DECODE in the statement compares each title's bank with itself and keeps them
    // all; another value keeps that bank's titles only.
    boletos.paramByName(QStringLiteral("BANCO")).setValue(banco);
    // The date may be null: the statement uses it only for titles whose index code is not 1, the
    // others print their plain value.
    boletos.paramByName(QStringLiteral("DATA_BASE")).setValue(dataBase);
}

TF_Nota_Faturada_Detalhe_Impressao::TF_Nota_Faturada_Detalhe_Impressao(QWidget* owner)
    : TFilter(owner),
      sql_impressao_boleto(SqlImpressaoBoletoMatricial()),
      Q_Nota(DataBaseName(), QStringLiteral("Q_Nota")),
      Q_Indice(DataBaseName(), QStringLiteral("Q_Indice")),
      Q_Impressao_Boleto(DataBaseName(), QStringLiteral("Q_Impressao_Boleto")),
      DS_Nota(QStringLiteral("DS_Nota"), &Q_Nota) {
    Q_Indice.sql().setText(QString::fromUtf8(kSqlIndice));
    // Starts with the same text as a load that is not a merchant's; both Prepara methods replace
    // it before they open the query.
    Q_Nota.sql().setText(QString::fromUtf8(kSqlNotaCarga).arg(QStringLiteral("TIT.CODIGO_CLIENTE"), QString()));
    // The controls have to exist before fireCreate, so that whatever runs on creation finds them.
    MontaTela();
    fireCreate();
}

TF_Nota_Faturada_Detalhe_Impressao::~TF_Nota_Faturada_Detalhe_Impressao() = default;

void TF_Nota_Faturada_Detalhe_Impressao::MontaTela() {
    setObjectName(QStringLiteral("F_Nota_Faturada_Detalhe_Impressao"));
    setCaption(QStringLiteral("Detalhe Nota Faturada"));
    for (ui::SpeedButton* b : {B_OK, B_Cancela}) {
        b->hide();
        b->setEnabled(false);
    }
    b_imprime =
        AdicionaBotao(QStringLiteral("b_imprime"), QStringLiteral("&Imprimir"), QStringLiteral("Imprimir boletos"));
    B_ImpressaoLaser = AdicionaBotao(QStringLiteral("B_ImpressaoLaser"), QStringLiteral("Impressão a &Laser"),
                                     QStringLiteral("Imprimir boletos em papel comum"));
    // Stays hidden until FormShow has read whether the company prints by laser.
    B_ImpressaoLaser->hide();
    b_Sair = AdicionaBotao(QStringLiteral("b_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"));

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setDataSource(&DS_Nota);
    DBGrid1->setReadOnly(true);
    DBGrid1->setMultiSelect(true);
    static const ui::ColumnSpec colunas[] = {
        {nullptr, "CODIGO_BANCO", "Banco", 50, true},
        {nullptr, "NOTA_SAIDA", "Nota Fiscal", 80, true},
        {nullptr, "DATA_EMISSAO", "Data Emissão", 90, true},
        {nullptr, "VALOR_TOTAL", "Valor Total", 100, true},
        {nullptr, "CGC", "CNPJ", 130, true},
        {nullptr, "RAZAO_SOCIAL", "Razão Social", 240, true},
        {nullptr, "SITUACAO", "Situação Título", 100, true},
    };
    DBGrid1->addColumns(colunas, QStringLiteral("DBGrid1"));
    DBGrid1->columnByField(QStringLiteral("VALOR_TOTAL"))->setDisplayFormat(QStringLiteral("###,###,##0.00"));
    ClientLayout()->addWidget(DBGrid1, 1);

    auto* painel = new QWidget(this);
    auto* g = new QGridLayout(painel);
    CheckBox1 = new QCheckBox(QStringLiteral("Selecionar Todos"), painel);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    g->addWidget(CheckBox1, 0, 0);
    CurrencyEdit1 = new QLineEdit(painel);
    CurrencyEdit1->setObjectName(QStringLiteral("CurrencyEdit1"));
    // Limits typing to bank codes from 0 to 9999; 0 or an empty box stands for every bank.
    CurrencyEdit1->setValidator(new QIntValidator(0, 9999, CurrencyEdit1));
    CurrencyEdit1->setMaximumWidth(80);
    b_banco = BotaoPesquisa("b_banco", painel);
    b_banco->setToolTip(QStringLiteral("Pesquisa Bancos"));
    Label5 = new QLabel(QStringLiteral("<Todos>"), painel);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setStyleSheet(QStringLiteral("color: navy; font-weight: bold"));
    g->addWidget(new QLabel(QStringLiteral("Banco"), painel), 1, 0);
    g->addWidget(LinhaControles(painel, {CurrencyEdit1, b_banco, Label5}), 1, 1, 1, 3);
    ZozazoDateTimeEdit1 = new ui::DateEdit(QStringLiteral("ZozazoDateTimeEdit1"), painel);
    g->addWidget(new QLabel(QStringLiteral("Data Base"), painel), 2, 0);
    g->addWidget(ZozazoDateTimeEdit1, 2, 1);
    boleto_1 = new ui::CurrencyEdit(QStringLiteral("boleto_1"), painel, 0);
    boleto_2 = new ui::CurrencyEdit(QStringLiteral("boleto_2"), painel, 0);
    g->addWidget(new QLabel(QStringLiteral("Nro. 1º Boleto"), painel), 3, 0);
    g->addWidget(boleto_1, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Confirme Nro. 1º Boleto"), painel), 3, 2);
    g->addWidget(boleto_2, 3, 3);
    ClientLayout()->addWidget(painel);

    ui::bindClick(b_Sair, this, &TF_Nota_Faturada_Detalhe_Impressao::close);
    ui::bindClick(b_imprime, this, &TF_Nota_Faturada_Detalhe_Impressao::b_imprimeClick);
    ui::bindClick(B_ImpressaoLaser, this, &TF_Nota_Faturada_Detalhe_Impressao::B_ImpressaoLaserClick);
    ui::bindClick(CheckBox1, this, &TF_Nota_Faturada_Detalhe_Impressao::CheckBox1Click);
    ui::bindClick(b_banco, this, &TF_Nota_Faturada_Detalhe_Impressao::b_bancoClick);
    ui::bindExit(CurrencyEdit1, this, &TF_Nota_Faturada_Detalhe_Impressao::CurrencyEdit1Exit);
    // The pointer is copied into a local so that the handler captures it by value. The handler
    // outlives this method, and the copy stays usable as long as the button exists.
    ui::SpeedButton* botao = b_banco;
    ui::ControlEvents::of(CurrencyEdit1)->onKeyDown = [botao](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_F3) return;
        key = 0;
        ui::performClick(botao);
    };
    resize(820, 460);
}

// An Empresa of 0 means that no company was chosen for the form, and the current one is used
// instead.
double TF_Nota_Faturada_Detalhe_Impressao::EmpresaEfetiva() const {
    return Empresa == 0 ? double(EmpresaAtual()) : Empresa;
}

// Binds the parameters of both branches of the statement; callers pass 0 for the id that their
// branch does not read. The base date can be edited only when a linked value was found, and it is
// then preset to the server's date rather than the workstation's.
void TF_Nota_Faturada_Detalhe_Impressao::AbreIndice(double romaneio, const QString& nota, double notaSaida) {
    Q_Indice.open({{QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio},
                   {QStringLiteral("NOTA"), nota},
                   {QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), notaSaida}});
    const bool indexado = !Q_Indice.isEmpty();
    ZozazoDateTimeEdit1->setEnabled(indexado);
    if (indexado) ZozazoDateTimeEdit1->setDate(DataHoraServidor().date());
}

// Lists a load's invoices. The statement is DISTINCT over invoice, bank and title status, so an
// invoice with three open titles of the same bank and status is one row, but it takes two rows
// when one title is 'Gerado' and another 'Impresso'. NotasSelecionadas removes such repeats.
void TF_Nota_Faturada_Detalhe_Impressao::PreparaCarga(double romaneio, bool marchant) {
    avulsa_ = false;
    Q_Nota.close();
    // Fills the two placeholders of the statement: the column that the client is joined on, and an
    // extra result column that only merchant loads have. The query is closed before its text
    // changes.
    Q_Nota.sql().setText(QString::fromUtf8(kSqlNotaCarga)
                             .arg(marchant ? QStringLiteral("NF.CODIGO_CLIENTE") : QStringLiteral("TIT.CODIGO_CLIENTE"),
                                  marchant ? QStringLiteral(", NF.SEQUENCIAL_CATEGORIA_PEDIDO") : QString()));
    Q_Nota.open({{QStringLiteral("ROMANEIO"), romaneio}});
    AbreIndice(romaneio, QStringLiteral("F"), 0);
}

// Does the same for one invoice outside a load: the 'A' branch of the index check reads the
// invoice's titles, so the load id is passed as 0.
void TF_Nota_Faturada_Detalhe_Impressao::PreparaNotaAvulsa(double notaSaida) {
    avulsa_ = true;
    Q_Nota.close();
    Q_Nota.sql().setText(QString::fromUtf8(kSqlNotaAvulsa));
    Q_Nota.open({{QStringLiteral("SEQUENCIAL_NOTA_SAIDA"), notaSaida}});
    AbreIndice(0, QStringLiteral("A"), notaSaida);
}

// Reads the company's settings and sets up the controls for one of the two print routes. Empresa
// and the invoice list have to be set before the form is shown, since the settings are read for
// that company and the bank is taken from the list.
void TF_Nota_Faturada_Detalhe_Impressao::FormShow(QObject* sender) {
    TFilter::FormShow(sender);
    Metodo_Faturamento =
        db::Query::scalar(QStringLiteral("SELECT /*PRG# 4493*/ calculo_faturamento FROM zelta.config_zelta"), {},
                          QString())
            .toString();
    Calculo_Mora = LeConfiguracao(QStringLiteral("calculo_mora")).toString();
    Calculo_Multa = LeConfiguracao(QStringLiteral("calculo_multa")).toString();
    const bool laser =
        db::Query::scalar(
            QStringLiteral(
                " SELECT P.IMPRIME_BOLETO_LASER FROM ZELTA_FIN.PARAMETROS P  WHERE P.CODIGO_EMPRESA = :EMPRESA "),
            {{QStringLiteral("EMPRESA"), EmpresaEfetiva()}}, 0)
            .toInt() == 1;
    // The routes exclude each other: a laser company sees the laser button and has the other one
    // disabled. A company without a parameter row falls back to 0 and prints on pre-printed forms.
    B_ImpressaoLaser->setVisible(laser);
    b_imprime->setEnabled(!laser);
    // Kept for b_imprimeClick, which decides by it whether the slip number's length is checked.
    RamoAtividade = RamoAtividadeEmpresa(EmpresaEfetiva());
    CheckBox1Click();
    // Proposes the bank of the first invoice. CurrencyEdit1Exit is called by hand because setting
    // the text from code does not leave the box, and the bank's name would not be refreshed.
    if (Q_Nota.active() && !Q_Nota.isEmpty()) {
        Q_Nota.first();
        CurrencyEdit1->setText(Q_Nota.fieldByName("CODIGO_BANCO").asString());
        CurrencyEdit1Exit();
    }
    // No first number is asked for on the laser route, where each title gets its number from
    // GerarNossoNumero.
    if (laser) {
        for (ui::CurrencyEdit* e : {boleto_1, boleto_2}) {
            e->setEnabled(false);
            e->setText(QStringLiteral("0"));
        }
    } else {
        // Finds the newest title, by its sequence, whose bank number has 11 characters. MAX over
        // no rows gives NULL, and the two number boxes are then left as they are.
        const QVariant ultimo =
            db::Query::scalar(QStringLiteral("select /*PRG# 4493*/ max(sequencial_titulo_receber) "
                                             "sequencial_titulo_receber from zelta_fin.titulo_receber "
                                             "where length(numero_titulo_banco) = 11"));
        if (!ultimo.isNull()) {
            // Suggests the number after that title's: a last number 00000012345 gives 12346,
            // because the addition turns the text into a number and drops the leading zeros. Both
            // boxes receive it, so they already agree.
            const QVariant proximo = db::Query::scalar(
                QStringLiteral(
                    " select /*PRG# 4493*/ numero_titulo_banco + 1 numero_titulo_banco from zelta_fin.titulo_receber "
                    "  where sequencial_titulo_receber = :sequencial_titulo_receber "),
                {{QStringLiteral("sequencial_titulo_receber"), ultimo}});
            for (ui::CurrencyEdit* e : {boleto_1, boleto_2}) {
                e->setEnabled(true);
                e->setText(QString::number(proximo.toLongLong()));
            }
        }
    }
    FocaControle(CurrencyEdit1);
}

// Also called by FormShow and ReabreNotas, so the list starts with everything selected on opening
// and after a print run. Without an open list there is nothing to select and the call does
// nothing.
void TF_Nota_Faturada_Detalhe_Impressao::CheckBox1Click() {
    if (!Q_Nota.active()) return;
    // Every click selects every row; the check box never clears the selection.
    DBGrid1->selectAll();
    Q_Nota.first();
}

void TF_Nota_Faturada_Detalhe_Impressao::CurrencyEdit1Exit() {
    const qint64 codigo = Inteiro(CurrencyEdit1);
    if (codigo == 0) {
        Label5->setText(QStringLiteral("<Todos>"));
        return;
    }
    Label5->setText(BuscaValor(QStringLiteral("ZELTA_FIN.BANCO"), QStringLiteral("Nome"),
                               QStringLiteral("Codigo_Banco"), QString(), codigo)
                        .toString());
}

void TF_Nota_Faturada_Detalhe_Impressao::b_bancoClick() {
    FocaControle(CurrencyEdit1);
    if (!F_PesquisaGlobal) return;
    F_PesquisaGlobal->Query.close();
    F_PesquisaGlobal->Query.sql().setText(
        QStringLiteral("SELECT /*PRG# 4493*/ Codigo_Banco \"Código\", Nome \"Nome\" FROM ZELTA_FIN.Banco WHERE nome "
                       "like :wordsearch "));
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant v = F_PesquisaGlobal->Open();
    // A null result means that no bank was picked; the code already typed is kept.
    if (v.isNull()) return;
    CurrencyEdit1->setText(QString::number(v.toLongLong()));
    // The box was filled from code, so the name label has to be refreshed explicitly.
    CurrencyEdit1Exit();
}

// Turns the grid's selected rows into invoice ids, in ascending order of id and without repeats.
// It moves the cursor of Q_Nota as it goes, so callers must not count on the current row
// afterwards. A closed list gives an empty result.
QList<qint64> TF_Nota_Faturada_Detalhe_Impressao::NotasSelecionadas() const {
    QList<qint64> notas;
    if (!Q_Nota.active()) return notas;
    for (const db::Bookmark& b : DBGrid1->selectedBookmarks()) {
        // Visiting a bookmark moves the cursor, which a const method may not do to its own member;
        // the cast allows it.
        auto& q = const_cast<db::Query&>(Q_Nota);
        q.gotoBookmark(b);
        notas << q.fieldByName("SEQUENCIAL_NOTA_SAIDA").value().toLongLong();
    }
    std::sort(notas.begin(), notas.end());
    // std::unique drops only neighbouring repeats, hence the sort before it: ids 7, 5, 7 become 5,
    // 7, 7 and then 5, 7.
    notas.erase(std::unique(notas.begin(), notas.end()), notas.end());
    return notas;
}

// Runs the current statement again to show the titles' new status. It sets neither text nor
// parameters, so it relies on those left by PreparaCarga or PreparaNotaAvulsa.
void TF_Nota_Faturada_Detalhe_Impressao::ReabreNotas() {
    Q_Nota.close();
    Q_Nota.open();
    CheckBox1Click();
}

// Pre-printed forms through the bank's dot-matrix layout.
void TF_Nota_Faturada_Detalhe_Impressao::b_imprimeClick() {
    // Empties key 0 first, so that invoices of an earlier run are not printed along with the new
    // selection.
    LimpaClausulaIn(0);
    const qint64 primeiro = Inteiro(boleto_1);
    if (primeiro == 0) {
        ui::Dialogs::messageDlg(QStringLiteral("Digite o número do primeiro boleto!"), ui::mtError, ui::mbOK);
        return;
    }
    // The number is typed twice because it has to match the paper in the printer. On a mismatch
    // both boxes are cleared, and the clerk starts again.
    if (primeiro != Inteiro(boleto_2)) {
        ui::Dialogs::messageDlg(QStringLiteral("Número do boleto não confere! Digite novamente!"), ui::mtWarning,
                                ui::mbOK);
        boleto_1->clear();
        boleto_2->clear();
        FocaControle(boleto_1);
        return;
    }
    // The mask pads to 11 digits, so a shorter number passes: 123 becomes 00000000123. Only a
    // number of 12 or more digits comes out longer and is refused.
    if (SetorPorClausula(RamoAtividade) &&
        core::formatFloat(QStringLiteral("00000000000"), core::Decimal(primeiro)).size() != 11) {
        ui::Dialogs::messageDlg(QStringLiteral("Número de Boleto inválido!"), ui::mtError, ui::mbOK);
        return;
    }
    const QList<qint64> notas = NotasSelecionadas();
    // An empty selection would print nothing; say so instead of sending an empty list.
    if (notas.isEmpty()) {
        ui::Dialogs::messageBox(kSelecione, QStringLiteral(".:: Advertência ::."), ui::MB_ICONWARNING);
        return;
    }
    // The layout is the typed bank's; with every bank (0), the selection must be of one bank.
    std::set<qint64> bancos;
    // Collects the banks of the selected invoices by walking the whole list. The loop starts with
    // first() because NotasSelecionadas left the cursor on some selected row.
    for (Q_Nota.first(); !Q_Nota.eof(); Q_Nota.next())
        if (notas.contains(Q_Nota.fieldByName("SEQUENCIAL_NOTA_SAIDA").value().toLongLong()))
            bancos.insert(Q_Nota.fieldByName("CODIGO_BANCO").value().toLongLong());
    const qint64 digitado = Inteiro(CurrencyEdit1);
    if (digitado == 0 && bancos.size() > 1) {
        ui::Dialogs::messageDlg(
            QStringLiteral("As notas selecionadas são de bancos diferentes. Informe o banco dos boletos a imprimir!"),
            ui::mtWarning, ui::mbOK);
        FocaControle(CurrencyEdit1);
        return;
    }
    // This bank picks the layout, while the row filter below gets the typed code. With 0 typed and
    // a selection entirely of bank 7, the layout of bank 7 is used and the query keeps every bank,
    // which here is just that one.
    banco = double(digitado != 0 ? digitado : (bancos.empty() ? 0 : *bancos.begin()));
    for (qint64 n : notas) InsereClausulaIn(0, double(n));

    // An empty date box is passed on as a null base date; otherwise the date is sent with the time
    // at midnight.
    PreparaBoletosMatriciais(Q_Impressao_Boleto, sql_impressao_boleto, primeiro, digitado,
                             ZozazoDateTimeEdit1->isEmpty()
                                 ? QVariant()
                                 : QVariant(QDateTime(ZozazoDateTimeEdit1->date(), QTime(0, 0))));
    try {
        const QString nome =
            db::Query::scalar(QStringLiteral("select PROCEDURE_IMPRIME_BOLETO from ZELTA_FIN.BANCO where "
                                             "CODIGO_BANCO = :CODIGO_BANCO"),
                              {{QStringLiteral("CODIGO_BANCO"), banco}}, QString())
                .toString()
                .trimmed();
        // A bank without a layout name and a name that is not found among the exports end in the
        // same message. The exception only carries control to the handler below; its text is not
        // shown.
        if (nome.isEmpty()) throw ErroCarregandoDll("erro tratado");
        // The cast is not checked by the compiler: an export named in the bank's record must have
        // exactly the LayoutBoletoMatricial signature, or the call is undefined behaviour.
        auto* layout = reinterpret_cast<LayoutBoletoMatricial>(EnderecoExportacao(nome));
        if (!layout) throw ErroCarregandoDll("erro tratado");
        layout(Q_Impressao_Boleto, RDprint);
    } catch (const ErroCarregandoDll&) {
        ui::Dialogs::messageBox(QStringLiteral("Não foi possível executar a impressão de boletos do banco"),
                                QStringLiteral("Erro na impressão"), ui::MB_ICONWARNING);
    }
    // The list is read again after a layout failure too, and every row is then selected once more.
    ReabreNotas();
}

// Plain paper through the bank-slip engine, title by title: the range is
// checked before the number is drawn, and an exhausted range stops the run.
void TF_Nota_Faturada_Detalhe_Impressao::B_ImpressaoLaserClick() {
    // Unlike the other route, this one needs a definite bank, because the titles are filtered by
    // the typed code in the loops below.
    const qint64 digitado = Inteiro(CurrencyEdit1);
    if (digitado == 0) {
        ui::Dialogs::showMessage(QStringLiteral("Não é possível imprimir os boletos para o banco 000!!!"));
        return;
    }
    const QList<qint64> notas = NotasSelecionadas();
    if (notas.isEmpty()) {
        ui::Dialogs::messageBox(kSelecione, QStringLiteral(".:: Advertência ::."), ui::MB_ICONWARNING);
        return;
    }
    // The engine's slip query reads the invoices under key 9.
    LimpaClausulaIn(9);
    for (qint64 n : notas) InsereClausulaIn(9, double(n));
    // The engine object lives for this one run and is destroyed on every return. The reference q
    // points into it and must not be used beyond that.
    auto run = std::make_unique<TF_eDocImpressaoBoleto>(this);
    run->Empresa = EmpresaEfetiva();
    db::Query& q = run->Q_Impressao_Boleto_Laser;
    // Without a typed base date, the server's current date is used.
    const QDate base = ZozazoDateTimeEdit1->isEmpty() ? DataHoraServidor().date() : ZozazoDateTimeEdit1->date();
    run->AbreConsultaBoleto(QStringLiteral("A"), 0, base);
    auto doBanco = [&] { return q.fieldByName("CODIGO_BANCO").value().toLongLong() == digitado; };
    // Moves to the first title of the typed bank. Reaching the end means that the selection has
    // none, and the run stops before anything is drawn or printed. The checks and parameter
    // queries that follow read this row.
    q.first();
    while (!q.eof() && !doBanco()) q.next();
    if (q.eof()) {
        ui::Dialogs::messageDlg(QStringLiteral("Não há boletos a serem impressos para este banco!"), ui::mtError,
                                ui::mbOK);
        return;
    }
    // Looks at the account of that first title only, before the run starts.
    if (q.fieldByName("CONTA_CORRENTE_DEFAULT").isNull()) {
        ui::Dialogs::messageDlg(
            QStringLiteral("Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!"),
            ui::mtError, ui::mbOK);
        return;
    }
    // From here on every way out reloads the list, including the early returns inside the print
    // loop. The guard is declared after run, so it fires before the engine object is destroyed.
    auto refresca = qScopeGuard([this] { ReabreNotas(); });
    // The gate is asked for every invoice of the run, not only the first.
    for (qint64 n : notas)
        if (!PermiteImprimirBoletosNota(double(n))) return;
    // Both parameter sets are opened once, for the company of the bank's first title, and serve
    // the whole run. They have to be opened before the loop moves the cursor.
    run->Q_ParametrosFinanceiro.open(QStringLiteral("SELECT IMPRIME_COMPROVANTE_ENTREGA, CAMINHO_IMAGENS_COBREBEMX "
                                                    "FROM ZELTA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                                     {{QStringLiteral("CODIGO_EMPRESA"), q.fieldByName("CODIGO_EMPRESA").value()}});
    run->Q_Parametros.open(QStringLiteral("SELECT VALOR_MINIMO_BOLETO, TAXA_ADICIONAL, DESCONTO_ABATIMENTO_BOLETO "
                                          "FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :codigo_empresa"),
                           {{QStringLiteral("codigo_empresa"), q.fieldByName("CODIGO_EMPRESA").value()}});
    // Goes back to the first row and passes over the titles of other banks, which the query
    // returns as well.
    for (q.first(); !q.eof(); q.next()) {
        if (!doBanco()) continue;
        run->AbreDadosCedente(q.fieldByName("EMPRESA_LOCAL").value());
        run->Codigo_Banco = q.fieldByName("CODIGO_BANCO").asFloat();
        run->Banco_Correspondente = q.fieldByName("BANCO_CORRESPONDENTE").value();
        run->conta_correspondente = q.fieldByName("SEQ_CONTA_CORRESPONDENTE").value();
        // Chooses whose number range is used. Without a correspondent bank it is the title's own
        // bank and its default account; with one, both the bank and the account of the
        // correspondent apply, so a title of bank 7 with correspondent 9 is checked against a
        // range of bank 9.
        if (run->Banco_Correspondente.isNull()) {
            run->banco_NN = run->Codigo_Banco;
            run->sequencial_conta = q.fieldByName("SEQ_CONTA_CORRENTE_DEFAULT").asFloat();
        } else {
            run->banco_NN = run->Banco_Correspondente.toDouble();
            run->sequencial_conta = run->conta_correspondente.toDouble();
        }
        // Checked for each title, since the title before it may have used up the range. Titles
        // already printed stay printed, and the rest of the run is dropped.
        if (AcabouFaixaNN(run->banco_NN, run->sequencial_conta)) return;
        run->NumeroBoletoTitulo = run->GerarNossoNumero(q.fieldByName("SEQUENCIAL_TITULO_RECEBER").asFloat());
        if (q.fieldByName("UTILIZA_COBREBEMX").asInteger() == 1) {
            // For this bank code the component is given the number without its first character:
            // "12345" becomes "2345".
            if (run->Codigo_Banco == 104) run->NumeroBoletoTitulo = run->NumeroBoletoTitulo.mid(1);
            // ImprimeCobreBemX is a replaceable hook that may be unset; calling it empty would
            // fail, so the run ends with a message instead.
            if (!run->ImprimeCobreBemX) {
                ui::Dialogs::messageDlg(
                    QStringLiteral(
                        "A impressão de boletos pelo componente CobreBemX não está disponível nesta instalação."),
                    ui::mtError, ui::mbOK);
                return;
            }
            run->ImprimeCobreBemX(*run);
            continue;
        }
        // A title component of its own: nothing of the previous title reaches this one.
        TqsTitulo titulo;
        run->PreencherTitulo(titulo, 0);
        // Reached only by titles that do not use the CobreBemX component; those went on to the
        // next title above.
        titulo.Imprimir();
    }
}

} // namespace zelta
