// The payment history page of the payable-title detail window: every
// settlement with its bank movement, the bill payments (those still waiting
// for approval too) and the reversals, the title's summary in national and
// foreign currency, and the history's print.
#include "payables/titles/U_Titulo_Pagar.h"
#include "payables/titles/U_Titulo_Pagar_Detalhe.h"

#include "frame/ColunasListagem.h"
#include "frame/U_Preview.h"
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Field.h"
#include "platform/print/DataPipeline.h"
#include "platform/print/Report.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Menus.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ToolBar.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zelta {

namespace {

// The five sources of the history; the settlements carry the marker where a
// caller's extra conditions go. A reversal shows as the movement it reversed
// and, in red, as the movement the reversal generated.
const char* const kSqlBaixa = R"(SELECT /*PRG #4043*/ B.ESTORNO, B.SITUACAO, B.DATA, B.CODIGO_TIPO_BAIXA, B.USUARIO, B.DATA_CRIACAO,
       B.CODIGO_BANCO, B.CODIGO_AGENCIA, B.NUMERO_CONTA, NVL(B.DOCUMENTO_DEVOLUCAO, B.DOCUMENTO_ORIGEM) DOCUMENTO,
       B.ACRESCIMOS, B.DESCONTOS, B.VALOR_LIQUIDO, B.VALOR_BRUTO, B.DESCONTO_DIARIO, B.CONCILIADO, B.CIFRA,
       B.DOCUMENTO_DEVOLUCAO, B.VALOR_COTACAO, B.OBSERVACAO, B.CODIGO_INDICE, B.VALOR, B.SEQUENCIAL_TITULO_PAGAR,
       CASE WHEN B.CODIGO_INDICE <> (SELECT C.MOEDA_NACIONAL FROM ZELTA.CONFIG_ZELTA C)
            THEN (B.VALOR - ROUND(ZELTA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(B.SEQUENCIAL_TITULO_PAGAR, :HOJE, B.CODIGO_INDICE), 2))
                 * ZELTA_FIN.VALOR_INDICE(B.CODIGO_INDICE, :HOJE)
            ELSE ZELTA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(B.SEQUENCIAL_TITULO_PAGAR, :HOJE) END VALOR_ABERTO,
       SUM(CASE WHEN B.SITUACAO = 'Aprovado' THEN DECODE(B.ESTORNO, 0, 1, -1) * NVL(B.VALOR_LIQUIDO, 0) ELSE 0 END) OVER () VALOR_LIQUIDADO
  FROM (SELECT 0 ESTORNO, 'Aprovado' SITUACAO, PAGAMENTO_TITULO.DATA, PAGAMENTO_TITULO.CODIGO_TIPO_BAIXA,
               PAGAMENTO_TITULO.USUARIO, PAGAMENTO_TITULO.DATA_CRIACAO, NVL(PC.CODIGO_BANCO, 0) CODIGO_BANCO,
               NVL(PA.CODIGO_AGENCIA, '0') CODIGO_AGENCIA, NVL(PC.NUMERO_CONTA, '0') NUMERO_CONTA,
               '(' || NVL(PM.CODIGO_ESPECIE_MOVIMENTO, '0') || ') ' || NVL(PM.DOCUMENTO, '0') DOCUMENTO_ORIGEM,
               NVL(PAGAMENTO_TITULO.ACRESCIMO1, 0) + NVL(PAGAMENTO_TITULO.ACRESCIMO2, 0) ACRESCIMOS,
               NVL(PAGAMENTO_TITULO.DESCONTO1, 0) + NVL(PAGAMENTO_TITULO.DESCONTO2, 0) DESCONTOS,
               PAGAMENTO_TITULO.VALOR_LIQUIDO, PAGAMENTO_TITULO.VALOR_BRUTO, T.DESCONTO_DIARIO,
               DECODE(PM.SITUACAO, 'C', '*', '') CONCILIADO, I.CIFRA, TO_CHAR(NULL) DOCUMENTO_DEVOLUCAO,
               PAGAMENTO_TITULO.VALOR_COTACAO, PAGAMENTO_TITULO.OBSERVACAO, T.CODIGO_INDICE, T.VALOR, T.SEQUENCIAL_TITULO_PAGAR
          FROM ZELTA_FIN.PAGAMENTO_TITULO, ZELTA_FIN.TITULO_PAGAR T, ZELTA_FIN.MOVIMENTO_BANCARIO PM,
               ZELTA_FIN.CONTA_CORRENTE PC, ZELTA_FIN.AGENCIA PA, ZELTA_FIN.INDICE I
         WHERE PAGAMENTO_TITULO.SEQUENCIAL_TITULO_PAGAR = :sequencial
           AND T.SEQUENCIAL_TITULO_PAGAR = PAGAMENTO_TITULO.SEQUENCIAL_TITULO_PAGAR
           AND PM.SEQUENCIAL_MOVIMENTO_BANCARIO (+) = PAGAMENTO_TITULO.SEQUENCIAL_MOVIMENTO_BANCARIO
           AND PC.SEQUENCIAL_CONTA_CORRENTE (+) = PM.SEQUENCIAL_CONTA_CORRENTE
           AND PA.SEQUENCIAL_AGENCIA (+) = PC.SEQUENCIAL_AGENCIA
           AND I.CODIGO_INDICE (+) = PAGAMENTO_TITULO.MOEDA_PAGAMENTO
           /*FILTRO*/
        UNION ALL
        SELECT 0, 'Aprovado', PF.DATA, PF.CODIGO_TIPO_BAIXA, PF.USUARIO, PF.DATA_CRIACAO, 0, '', '0',
               '(' || ES.CODIGO_ESPECIE || ') ' || T.NUMERO_TITULO,
               NVL(PF.ACRESCIMO1, 0) + NVL(PF.ACRESCIMO2, 0), NVL(PF.DESCONTO1, 0) + NVL(PF.DESCONTO2, 0),
               PF.VALOR_LIQUIDO, PF.VALOR_BRUTO, T.DESCONTO_DIARIO, '',
               (SELECT IX.CIFRA FROM ZELTA_FIN.INDICE IX, ZELTA.CONFIG_ZELTA CX
                 WHERE IX.CODIGO_INDICE = DECODE(T.CODIGO_INDICE, CX.MOEDA_ESTRANGEIRA1, CX.MOEDA_ESTRANGEIRA1, CX.MOEDA_NACIONAL)),
               (SELECT MAX('(DEV-NF: ' || NS.NOTA_SAIDA || ')') FROM ZELTA_MAT.NOTA_DEVOLUCAO_ABATIMENTO NA,
                       ZELTA_MAT.NOTA_DEVOLUCAO ND, ZELTA_MAT.NOTA_SAIDA NS
                 WHERE NA.SEQUENCIAL_PAGAMENTO_FATURA = PF.SEQUENCIAL_PAGAMENTO_FATURA
                   AND ND.ID_NOTA_DEVOLUCAO = NA.ID_NOTA_DEVOLUCAO AND NS.SEQUENCIAL_NOTA_SAIDA = ND.SEQUENCIAL_NOTA_SAIDA),
               0, PF.OBSERVACAO, T.CODIGO_INDICE, T.VALOR, T.SEQUENCIAL_TITULO_PAGAR
          FROM ZELTA_FIN.PAGAMENTO_FATURA PF, ZELTA_FIN.TITULO_PAGAR T, ZELTA_FIN.ESPECIE_TITULO ES
         WHERE PF.SEQUENCIAL_TITULO_PAGAR = :sequencial AND T.SEQUENCIAL_TITULO_PAGAR = PF.SEQUENCIAL_TITULO_PAGAR
           AND ES.SEQUENCIAL_ESPECIE_TITULO (+) = T.SEQUENCIAL_ESPECIE_TITULO
        UNION ALL
        SELECT 0, 'Aguardando Aprovação', PW.DATA, PW.CODIGO_TIPO_BAIXA, PW.USUARIO, PW.DATA_CRIACAO, 0, '', '0',
               '(' || ES.CODIGO_ESPECIE || ') ' || T.NUMERO_TITULO,
               NVL(PW.ACRESCIMO1, 0) + NVL(PW.ACRESCIMO2, 0), NVL(PW.DESCONTO1, 0) + NVL(PW.DESCONTO2, 0),
               PW.VALOR_LIQUIDO, PW.VALOR_BRUTO, T.DESCONTO_DIARIO, '',
               (SELECT IX.CIFRA FROM ZELTA_FIN.INDICE IX, ZELTA.CONFIG_ZELTA CX
                 WHERE IX.CODIGO_INDICE = DECODE(T.CODIGO_INDICE, CX.MOEDA_ESTRANGEIRA1, CX.MOEDA_ESTRANGEIRA1, CX.MOEDA_NACIONAL)),
               TO_CHAR(NULL), 0, PW.OBSERVACAO, T.CODIGO_INDICE, T.VALOR, T.SEQUENCIAL_TITULO_PAGAR
          FROM ZELTA_GER.PAGAMENTO_FATURA_WF PW, ZELTA_FIN.TITULO_PAGAR T, ZELTA_FIN.ESPECIE_TITULO ES
         WHERE PW.SEQUENCIAL_TITULO_PAGAR = :sequencial AND PW.SITUACAO = 'P'
           AND T.SEQUENCIAL_TITULO_PAGAR = PW.SEQUENCIAL_TITULO_PAGAR
           AND ES.SEQUENCIAL_ESPECIE_TITULO (+) = T.SEQUENCIAL_ESPECIE_TITULO
        UNION ALL
        SELECT 0, 'Aprovado', PM.DATA, EPT.CODIGO_TIPO_BAIXA, PM.USUARIO, PM.DATA_CRIACAO, NVL(PC.CODIGO_BANCO, 0),
               NVL(PA.CODIGO_AGENCIA, '0'), NVL(PC.NUMERO_CONTA, '0'),
               '(' || NVL(PM.CODIGO_ESPECIE_MOVIMENTO, '0') || ') ' || NVL(PM.DOCUMENTO, '0'),
               NVL(EPT.ACRESCIMO1, 0) + NVL(EPT.ACRESCIMO2, 0), NVL(EPT.DESCONTO1, 0) + NVL(EPT.DESCONTO2, 0),
               EPT.VALOR_LIQUIDO, EPT.VALOR_BRUTO, T.DESCONTO_DIARIO, '', I.CIFRA, TO_CHAR(NULL), 0, '',
               T.CODIGO_INDICE, T.VALOR, T.SEQUENCIAL_TITULO_PAGAR
          FROM ZELTA_FIN.ESTORNO_PAGAMENTO EP, ZELTA_FIN.ESTORNO_PAGAMENTO_TITULO EPT, ZELTA_FIN.TITULO_PAGAR T,
               ZELTA_FIN.MOVIMENTO_BANCARIO PM, ZELTA_FIN.CONTA_CORRENTE PC, ZELTA_FIN.AGENCIA PA, ZELTA_FIN.INDICE I
         WHERE EPT.SEQUENCIAL_TITULO_PAGAR = :sequencial AND EP.ID_ESTORNO_PAGAMENTO = EPT.ID_ESTORNO_PAGAMENTO
           AND T.SEQUENCIAL_TITULO_PAGAR = EPT.SEQUENCIAL_TITULO_PAGAR
           AND PM.SEQUENCIAL_MOVIMENTO_BANCARIO = EP.ID_MOVIMENTO_ESTORNADO
           AND PC.SEQUENCIAL_CONTA_CORRENTE (+) = PM.SEQUENCIAL_CONTA_CORRENTE
           AND PA.SEQUENCIAL_AGENCIA (+) = PC.SEQUENCIAL_AGENCIA
           AND I.CODIGO_INDICE (+) = T.CODIGO_INDICE
        UNION ALL
        SELECT 1, 'Aprovado', EP.DATA, EPT.CODIGO_TIPO_BAIXA, EP.USUARIO, EP.DATA_CRIACAO, NVL(PC.CODIGO_BANCO, 0),
               NVL(PA.CODIGO_AGENCIA, '0'), NVL(PC.NUMERO_CONTA, '0'),
               '(' || NVL(PM.CODIGO_ESPECIE_MOVIMENTO, '0') || ') ' || NVL(PM.DOCUMENTO, '0'),
               NVL(EPT.ACRESCIMO1, 0) + NVL(EPT.ACRESCIMO2, 0), NVL(EPT.DESCONTO1, 0) + NVL(EPT.DESCONTO2, 0),
               EPT.VALOR_LIQUIDO, EPT.VALOR_BRUTO, T.DESCONTO_DIARIO, '', I.CIFRA, TO_CHAR(NULL), 0, '',
               T.CODIGO_INDICE, T.VALOR, T.SEQUENCIAL_TITULO_PAGAR
          FROM ZELTA_FIN.ESTORNO_PAGAMENTO EP, ZELTA_FIN.ESTORNO_PAGAMENTO_TITULO EPT, ZELTA_FIN.TITULO_PAGAR T,
               ZELTA_FIN.MOVIMENTO_BANCARIO PM, ZELTA_FIN.CONTA_CORRENTE PC, ZELTA_FIN.AGENCIA PA, ZELTA_FIN.INDICE I
         WHERE EPT.SEQUENCIAL_TITULO_PAGAR = :sequencial AND EP.ID_ESTORNO_PAGAMENTO = EPT.ID_ESTORNO_PAGAMENTO
           AND T.SEQUENCIAL_TITULO_PAGAR = EPT.SEQUENCIAL_TITULO_PAGAR
           AND PM.SEQUENCIAL_MOVIMENTO_BANCARIO = EP.ID_MOVIMENTO_GERADO
           AND PC.SEQUENCIAL_CONTA_CORRENTE (+) = PM.SEQUENCIAL_CONTA_CORRENTE
           AND PA.SEQUENCIAL_AGENCIA (+) = PC.SEQUENCIAL_AGENCIA
           AND I.CODIGO_INDICE (+) = T.CODIGO_INDICE) B
 ORDER BY B.DATA, B.DATA_CRIACAO)";

// The settled sums by currency: the settlements by their payment currency,
// the bill payments by the title's (national unless the first foreign one).
const char* const kSqlResumo = R"(SELECT /*PRG #4043*/
       NVL(SUM(CASE WHEN X.MOEDA = C.MOEDA_NACIONAL THEN X.VALOR_LIQUIDO END), 0) VALOR_LIQUIDADO_N,
       CASE WHEN NVL(MAX(C.CONTA_MOEDA_INTERNACIONAL), 0) = 0
                 AND NVL(SUM(CASE WHEN X.MOEDA = C.MOEDA_ESTRANGEIRA1 THEN X.VALOR_LIQUIDO END), 0) <> 0
            THEN SUM(CASE WHEN X.MOEDA = C.MOEDA_ESTRANGEIRA1 THEN X.VALOR_LIQUIDO END)
            ELSE NVL(SUM(CASE WHEN X.MOEDA = :moeda_internacional1 THEN X.VALOR_LIQUIDO END), 0) END VALOR_LIQUIDADO1_E,
       CASE WHEN NVL(MAX(C.CONTA_MOEDA_INTERNACIONAL), 0) = 0
                 AND NVL(SUM(CASE WHEN X.MOEDA = C.MOEDA_ESTRANGEIRA2 THEN X.VALOR_LIQUIDO END), 0) <> 0
            THEN SUM(CASE WHEN X.MOEDA = C.MOEDA_ESTRANGEIRA2 THEN X.VALOR_LIQUIDO END)
            ELSE NVL(SUM(CASE WHEN X.MOEDA = :moeda_internacional2 THEN X.VALOR_LIQUIDO END), 0) END VALOR_LIQUIDADO2_E
  FROM (SELECT NVL(PT.MOEDA_PAGAMENTO, (SELECT CX.MOEDA_NACIONAL FROM ZELTA.CONFIG_ZELTA CX)) MOEDA, PT.VALOR_LIQUIDO
          FROM ZELTA_FIN.PAGAMENTO_TITULO PT WHERE PT.SEQUENCIAL_TITULO_PAGAR = :sequencial
        UNION ALL
        SELECT DECODE(T.CODIGO_INDICE, CX.MOEDA_ESTRANGEIRA1, CX.MOEDA_ESTRANGEIRA1, CX.MOEDA_NACIONAL), PF.VALOR_LIQUIDO
          FROM ZELTA_FIN.PAGAMENTO_FATURA PF, ZELTA_FIN.TITULO_PAGAR T, ZELTA.CONFIG_ZELTA CX
         WHERE PF.SEQUENCIAL_TITULO_PAGAR = :sequencial AND T.SEQUENCIAL_TITULO_PAGAR = PF.SEQUENCIAL_TITULO_PAGAR) X,
       ZELTA.CONFIG_ZELTA C)";

// The title's payment currencies other than the national one, in the order of their movements.
const char* const kSqlMoedasPagamento =
    "SELECT PT.MOEDA_PAGAMENTO FROM ZELTA_FIN.PAGAMENTO_TITULO PT, ZELTA.CONFIG_ZELTA C "
    " WHERE PT.SEQUENCIAL_TITULO_PAGAR = :sequencial_titulo_pagar AND PT.MOEDA_PAGAMENTO <> NVL(C.MOEDA_NACIONAL, -1) "
    " ORDER BY PT.SEQUENCIAL_MOVIMENTO_BANCARIO";

// Computed once during static initialization and shared by the labels and the grid's amount
// columns, so the same amount reads alike in both. The printed report uses its own pattern.
const QString kFormato = ui::valueMask(ui::ValueKind::Money);

// Goes through core::Decimal rather than a double, so the label shows the stored decimal amount
// without binary rounding.
QString Valor(const QVariant& v) { return core::formatFloat(kFormato, core::Decimal::fromVariant(v)); }

// The parent widget owns the label, so nobody deletes it by hand; the object name is what lets it
// be found or styled by name.
QLabel* Rotulo(QWidget* pai, const char* nome, const QString& texto = QString()) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

QLabel* Numero(QWidget* pai, const char* nome) {
    QLabel* l = Rotulo(pai, nome);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// The rows of the summary, each as its caption and the value labels of the panels.
enum LinhaResumo { Original, Atualizado, LiquidadoN, Liquidado1, Liquidado2, EmAberto };

} // namespace

// Builds the page and loads the query texts, but opens nothing. It has to run before
// AbreHistoricoPagamento and SomaBaixasSemModalidade, which rely on sql_baixa, and before
// MontaRelatorioHistorico, which reads the labels created here.
void TF_Titulo_Pagar_Detalhe::MontaHistoricoPagamento() {
    Q_Baixa.sql().setText(QString::fromUtf8(kSqlBaixa));
    sql_baixa = Q_Baixa.sql().text();
    Q_Resumo.sql().setText(QString::fromUtf8(kSqlResumo));
    // Attached to the query instead of being done once, so the formats are applied again after
    // every reopening. findField gives null for a missing column, which is then skipped rather
    // than raising an error.
    Q_Baixa.afterOpen = [](db::DataSet& q) {
        for (const char* c : {"ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "VALOR_BRUTO", "DESCONTO_DIARIO", "VALOR_ABERTO", "VALOR_COTACAO"})
            if (db::Field* f = q.findField(QString::fromLatin1(c))) f->setDisplayFormat(kFormato);
        if (db::Field* f = q.findField(QStringLiteral("VALOR_LIQUIDADO"))) f->setDisplayFormat(kFormato);
    };

    auto* pagina = new QVBoxLayout(TabSheet3);
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), TabSheet3);
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(&DS_Baixa);
    // The order of the entries is the order of the columns on screen. Each campo must match a
    // column alias of kSqlBaixa's outer SELECT.
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
    } colunas[] = {{"CONCILIADO", "Conc.", 36},        {"DATA", "Data", 76},         {"CODIGO_TIPO_BAIXA", "Tipo", 40},
                   {"CIFRA", "Moeda", 44},             {"VALOR_BRUTO", "Bruto", 84}, {"ACRESCIMOS", "Acréscimos", 80},
                   {"DESCONTOS", "Descontos", 80},     {"VALOR_LIQUIDO", "Líquido", 84}, {"VALOR_COTACAO", "Cotação", 64},
                   {"CODIGO_BANCO", "Banco", 44},      {"CODIGO_AGENCIA", "Agência", 56}, {"NUMERO_CONTA", "Conta", 70},
                   {"SITUACAO", "Situação", 130},      {"DOCUMENTO", "Documento", 130}, {"OBSERVACAO", "Observações", 160},
                   {"USUARIO", "Usuário", 80},         {"DATA_CRIACAO", "Data Criação", 110}};
    for (const auto& c : colunas)
        DBGrid1->addColumn(QStringLiteral("col") + QString::fromLatin1(c.campo), QString::fromLatin1(c.campo),
                           QString::fromUtf8(c.titulo), c.largura);
    // Reversals in red; the selected cell of the focused grid in white.
    DBGrid1->onDrawCell = [this](ui::GridCell& celula) {
        // Painting goes through rows other than the current one, so ESTORNO has to be read at the
        // row being drawn; a plain fieldByName would give the current row's value to the whole
        // grid.
        const bool estorno = Q_Baixa.atRow(celula.row, [this] { return Q_Baixa.fieldByName("ESTORNO").asInteger() != 0; });
        // Selection wins over the reversal colour, but just while the grid has the focus: a
        // selected reversal is white in the focused grid and red again once the focus goes
        // elsewhere.
        celula.textColor = celula.selected && celula.gridFocused ? ui::colors::clWhite : (estorno ? ui::colors::clRed : ui::colors::clBlack);
    };
    auto* imprime = new ui::PopupMenu(QStringLiteral("PopupMenu2"), DBGrid1);
    ui::MenuItem* MenuItem6 = imprime->addItem(QStringLiteral("MenuItem6"), QStringLiteral("Imprime"), QKeySequence(QStringLiteral("Ctrl+P")));
    // The menu item and Ctrl+P go through the button, so they do nothing while it is disabled for
    // an empty history. b_imprimir is created further down, which works because the lambda reads
    // the member when triggered, not now.
    connect(MenuItem6, &QAction::triggered, this, [this] {
        if (b_imprimir->isEnabled()) ui::performClick(b_imprimir);
    });
    ui::setPopupMenu(DBGrid1, imprime);
    pagina->addWidget(DBGrid1, 1);

    auto* resumo = new QHBoxLayout;
    // Makes a framed panel with a bold caption and appends it to the summary row, so the order of
    // the calls is the order from left to right. When cabecalho is given it receives the caption
    // label, which AbreHistoricoPagamento rewrites later; with nullptr the caption stays fixed.
    auto painel = [&](const char* nome, const QString& titulo, QLabel** cabecalho) {
        auto* p = new QFrame(TabSheet3);
        p->setObjectName(QString::fromLatin1(nome));
        p->setFrameShape(QFrame::StyledPanel);
        auto* l = new QVBoxLayout(p);
        // Comparing with a QLatin1String compares the characters; two plain char pointers would
        // compare addresses.
        QLabel* c = Rotulo(p, cabecalho ? (nome == QLatin1String("pMoedaNacional") ? "lbMoedaNacional" : "lbMoedaEstrangeira") : "lbPainel",
                           titulo);
        QFont negrito = c->font();
        negrito.setBold(true);
        c->setFont(negrito);
        l->addWidget(c);
        if (cabecalho) *cabecalho = c;
        resumo->addWidget(p);
        return p;
    };
    pLegenda = painel("pLegenda", QStringLiteral("Legenda"), nullptr);
    // The cast holds because painel gives its frames a QVBoxLayout. Changing the layout there
    // breaks this cast and the similar ones below.
    auto* legenda = static_cast<QVBoxLayout*>(pLegenda->layout());
    QLabel* liquidacao = Rotulo(pLegenda, "lbLiquidacao", QStringLiteral("Liquidação"));
    QLabel* estorno = Rotulo(pLegenda, "lbEstorno", QStringLiteral("Estorno"));
    // The same red the grid uses for rows with ESTORNO set, so the legend has to change together
    // with onDrawCell.
    estorno->setStyleSheet(QStringLiteral("color: red"));
    legenda->addWidget(liquidacao);
    legenda->addWidget(estorno);
    legenda->addStretch();

    pMoedaNacional = painel("pMoedaNacional", QStringLiteral("Moeda Nacional"), &lbMoedaNacional);
    auto* nacional = new QGridLayout;
    static_cast<QVBoxLayout*>(pMoedaNacional->layout())->addLayout(nacional);
    // Each entry points at the members that will receive its labels. rotulo is null where the
    // caption needs no later access; the three "Liquidado" captions are kept because they are
    // shown, hidden and renamed by title.
    const struct {
        const char* nome;
        const char* caption;
        QLabel** rotulo;
        QLabel** valor;
        const char* nomeValor;
    } linhas[] = {{"lbOriginal", "Original", nullptr, &ValorOriginal, "ValorOriginal"},
                  {"lbAtualizado", "Atualizado", nullptr, &ValorAtualizado, "ValorAtualizado"},
                  {"LbNacional", "Liquidado", &LbNacional, &ValorLiquidadoN, "ValorLiquidadoN"},
                  {"LbEstrangeira1", "Liquidado", &LbEstrangeira1, &ValorLiquidado1, "ValorLiquidado1"},
                  {"LbEstrangeira2", "Liquidado", &LbEstrangeira2, &ValorLiquidado2, "ValorLiquidado2"},
                  {"LbEmAberto", "Em Aberto", &LbEmAberto, &ValorEmAberto, "ValorEmAberto"}};
    // The bound must equal the number of entries in linhas, and the index is also the grid row: i
    // = 2 puts LbNacional and ValorLiquidadoN side by side in row 2.
    for (int i = 0; i < 6; ++i) {
        QLabel* r = Rotulo(pMoedaNacional, linhas[i].nome, QString::fromUtf8(linhas[i].caption));
        // Stored through the pointer, so from here on the class member refers to the label just
        // made.
        if (linhas[i].rotulo) *linhas[i].rotulo = r;
        *linhas[i].valor = Numero(pMoedaNacional, linhas[i].nomeValor);
        nacional->addWidget(r, i, 0);
        nacional->addWidget(*linhas[i].valor, i, 1);
    }
    pCotacao = painel("pCotacao", QStringLiteral("Cotação"), nullptr);
    auto* cotacao = static_cast<QVBoxLayout*>(pCotacao->layout());
    CotacaoCambio = Numero(pCotacao, "CotacaoCambio");
    CotacaoHoje = Numero(pCotacao, "CotacaoHoje");
    CotacaoAberto = Numero(pCotacao, "CotacaoAberto");
    for (QLabel* l : {CotacaoCambio, CotacaoHoje, CotacaoAberto}) cotacao->addWidget(l);
    cotacao->addStretch();
    // Starts with no caption; AbreHistoricoPagamento sets it to the currency symbol for each
    // title.
    pMoedaEstrangeira = painel("pMoedaEstrangeira", QString(), &lbMoedaEstrangeira);
    auto* estrangeira = static_cast<QVBoxLayout*>(pMoedaEstrangeira->layout());
    ValorTotalE = Numero(pMoedaEstrangeira, "ValorTotalE");
    ValorAtualizadoE = Numero(pMoedaEstrangeira, "ValorAtualizadoE");
    ValorLiquidado1E = Numero(pMoedaEstrangeira, "ValorLiquidado1E");
    ValorLiquidado2E = Numero(pMoedaEstrangeira, "ValorLiquidado2E");
    ValorEmAbertoE = Numero(pMoedaEstrangeira, "ValorEmAbertoE");
    // Same sequence as the national rows (total, updated, the two settled lines, open), but with
    // no counterpart for the settlement in national currency.
    for (QLabel* l : {ValorTotalE, ValorAtualizadoE, ValorLiquidado1E, ValorLiquidado2E, ValorEmAbertoE}) estrangeira->addWidget(l);
    estrangeira->addStretch();
    resumo->addStretch();
    pagina->addLayout(resumo);
    // Made last, and enabled or disabled at each opening according to whether the history has
    // rows. The ampersand makes P the button's Alt shortcut.
    b_imprimir = BotaoPesquisa("b_imprimir", TabSheet3, QStringLiteral("Im&prime"));
    b_imprimir->setToolTip(QStringLiteral("Imprime Histórico Pagamento"));
    ui::bindClick(b_imprimir, this, &TF_Titulo_Pagar_Detalhe::b_imprimirClick);
    pagina->addWidget(b_imprimir, 0, Qt::AlignLeft);
}

// Rate and foreign panels appear together, for a title in foreign currency. When they are hidden
// the national panel widens from 409 to 608 to take up part of their room.
void TF_Titulo_Pagar_Detalhe::ExibePaineisMoeda(bool exibe) {
    pLegenda->setVisible(true);
    pMoedaNacional->setVisible(true);
    pCotacao->setVisible(exibe);
    pMoedaEstrangeira->setVisible(exibe);
    pMoedaNacional->setFixedWidth(exibe ? 409 : 608);
}

// Undoes the symbols that AbreHistoricoPagamento appends to the captions. Without it a second
// title would read "Liquidado (US$)  (US$) ". lbMoedaEstrangeira needs no reset because its text
// is replaced outright.
void TF_Titulo_Pagar_Detalhe::RestauraLegendasHistorico() {
    // A null LbNacional means the page has not been built, so there are no captions to restore.
    if (!LbNacional) return;
    for (QLabel* l : {LbNacional, LbEstrangeira1, LbEstrangeira2}) l->setText(QStringLiteral("Liquidado"));
    lbMoedaNacional->setText(QStringLiteral("Moeda Nacional"));
}

// Shows the history of the title on the list's current row. The currencies come first, since they
// decide which panels and lines appear and are also parameters of the summary; then both queries
// are opened, and the labels are filled last from the list's row and the two results.
void TF_Titulo_Pagar_Detalhe::AbreHistoricoPagamento() {
    db::Query& t = lista_->Q_TituloPagar;
    // The explicit return type matters: without it the lambda would return a Field by value
    // instead of a reference to the query's own field.
    auto campo = [&t](const char* c) -> db::Field& { return t.fieldByName(c); };
    const QVariant chave = campo("SEQUENCIAL_TITULO_PAGAR").value();
    // Must come before the captions are extended below, as they are built by appending to their
    // present text.
    RestauraLegendasHistorico();

    // The payment currencies and the symbols.
    QVariantList moedas;
    {
        db::Query q(DataBaseName());
        q.open(QString::fromUtf8(kSqlMoedasPagamento), {{QStringLiteral("sequencial_titulo_pagar"), chave}});
        // Takes at most two currencies, as the page has two foreign lines. Payments with a null
        // MOEDA_PAGAMENTO are not among them, because the SQL inequality is not true for null; the
        // summary counts those as national.
        for (q.first(); !q.eof() && moedas.size() < 2; q.next()) moedas << q.fields().first()->value();
    }
    // value(i) past the end of the list gives a null QVariant, so with a single foreign payment
    // moeda2 is null and with none both are. Since the list fills in order, moeda2 is not set
    // without moeda1.
    const QVariant moeda1 = moedas.value(0), moeda2 = moedas.value(1);
    const QVariant nacional = LeConfiguracao(QStringLiteral("MOEDA_NACIONAL"));
    const QVariant estrangeira1 = LeConfiguracao(QStringLiteral("MOEDA_ESTRANGEIRA1"));
    // A setting that is null converts to 0, the same value kSqlResumo gives it with NVL.
    const int contaInternacional = LeConfiguracao(QStringLiteral("CONTA_MOEDA_INTERNACIONAL")).toInt();
    const QString cifraNacional = nacional.isNull() ? QString() : BuscaCifraMoeda(nacional);
    const QString cifraEstrangeira1 = estrangeira1.isNull() ? QString() : BuscaCifraMoeda(estrangeira1);
    const QString cifraInternacional1 = moeda1.isNull() ? QString() : BuscaCifraMoeda(moeda1);
    const QString cifraInternacional2 = moeda2.isNull() ? QString() : BuscaCifraMoeda(moeda2);
    // Both codes must be known before they are compared. With national currency 1, a title in
    // index 2 is foreign, one in index 1 is not, and one without an index is treated as national.
    const bool tituloEstrangeiro = !campo("CODIGO_INDICE").isNull() && !nacional.isNull() &&
                                   campo("CODIGO_INDICE").asInteger() != nacional.toLongLong();

    lbMoedaNacional->setText(lbMoedaNacional->text() + QStringLiteral(" (") + cifraNacional + QStringLiteral(") "));
    lbMoedaEstrangeira->setText(tituloEstrangeiro ? BuscaCifraMoeda(campo("CODIGO_INDICE").value()) : campo("CIFRA").asString());
    ExibePaineisMoeda(tituloEstrangeiro);

    // Which settled lines show, each with its currency's symbol.
    auto linha = [this](int qual, bool mostra) {
        QLabel* rotulos[] = {LbNacional, LbEstrangeira1, LbEstrangeira2};
        QLabel* nacionais[] = {ValorLiquidadoN, ValorLiquidado1, ValorLiquidado2};
        QLabel* estrangeiros[] = {nullptr, ValorLiquidado1E, ValorLiquidado2E};
        rotulos[qual]->setVisible(mostra);
        nacionais[qual]->setVisible(mostra);
        // Index 0 has no label in the foreign panel, hence the null entry and this test.
        if (estrangeiros[qual]) estrangeiros[qual]->setVisible(mostra);
    };
    linha(0, true);
    // No foreign symbol configured, no international account and no payment in foreign currency:
    // the national settled line stands alone.
    if (cifraEstrangeira1.isEmpty() && contaInternacional == 0 && moeda1.isNull() && moeda2.isNull()) {
        linha(1, false);
        linha(2, false);
    } else if (contaInternacional != 1 && moeda1.isNull() && moeda2.isNull()) {
        linha(1, true);
        LbEstrangeira1->setText(LbEstrangeira1->text() + QStringLiteral(" (") + cifraEstrangeira1 + QStringLiteral(") "));
        linha(2, false);
    } else {
        lbMoedaEstrangeira->setText(lbMoedaEstrangeira->text() + QStringLiteral(" (") + cifraInternacional1 + QStringLiteral(") "));
        linha(1, !moeda1.isNull());
        if (!moeda1.isNull())
            LbEstrangeira1->setText(LbEstrangeira1->text() + QStringLiteral(" (") + cifraInternacional1 + QStringLiteral(") "));
        linha(2, !moeda2.isNull());
        if (!moeda2.isNull())
            LbEstrangeira2->setText(LbEstrangeira2->text() + QStringLiteral(" (") + cifraInternacional2 + QStringLiteral(") "));
    }

    // The history, kept text with the title and the server's day.
    const QVariant hoje = QDateTime(DataHoraServidor().date(), QTime(0, 0));
    Q_Baixa.close();
    // SomaBaixasSemModalidade leaves its filtered text in this same query, so the unfiltered one
    // has to be put back before opening.
    Q_Baixa.sql().setText(sql_baixa);
    // The result mixes payments, bill payments, those awaiting approval and both sides of each
    // reversal. The pending ones are listed, but VALOR_LIQUIDADO adds just the approved rows, with
    // reversals as negative.
    Q_Baixa.open({{QStringLiteral("sequencial"), chave}, {QStringLiteral("HOJE"), hoje}});
    b_imprimir->setEnabled(!Q_Baixa.isEmpty());
    Q_Resumo.close();
    // moeda1 and moeda2 may be null. In SQL an equality with null does not match, so the sum for
    // that currency finds no rows and NVL turns it into 0.
    Q_Resumo.open({{QStringLiteral("sequencial"), chave},
                   {QStringLiteral("moeda_internacional1"), moeda1},
                   {QStringLiteral("moeda_internacional2"), moeda2}});
    auto resumo = [this](const char* c) { return Q_Resumo.isEmpty() ? QVariant(0) : Q_Resumo.fieldByName(c).value(); };

    ValorOriginal->setText(Valor(campo("VALOR_TITULO").value()));
    ValorAtualizado->setText(Valor(campo("VALOR_ATUALIZADO").value()));
    ValorLiquidadoN->setText(Valor(resumo("VALOR_LIQUIDADO_N")));
    ValorLiquidado1->setText(Valor(resumo("VALOR_LIQUIDADO1_E")));
    ValorLiquidado2->setText(Valor(resumo("VALOR_LIQUIDADO2_E")));
    // VALOR_ABERTO is worked out for the title, not for the single movement, so the row the query
    // stands on after opening is enough. With no movements there is no row to read, and the
    // title's updated value is taken as still open.
    ValorEmAberto->setText(Valor(Q_Baixa.isEmpty() ? campo("VALOR_ATUALIZADO").value()
                                                   : Q_Baixa.fieldByName("VALOR_ABERTO").value()));
    CotacaoCambio->setText(Valor(campo("VALOR_CAMBIO").value()));
    CotacaoHoje->setText(Valor(campo("COTACAO_HOJE").value()));
    CotacaoAberto->setText(Valor(campo("COTACAO_HOJE").value()));
    // The foreign panel is filled from the list's row, not from Q_Resumo, so these figures are as
    // recent as the list's own query. They are written even when ExibePaineisMoeda has hidden the
    // panel.
    ValorTotalE->setText(Valor(campo("VALOR_TOTAL").value()));
    ValorAtualizadoE->setText(Valor(campo("VALOR_ATUALIZADO_DOLAR").value()));
    ValorLiquidado1E->setText(Valor(campo("VALOR_LIQUIDO_DOLAR").value()));
    ValorLiquidado2E->setText(Valor(campo("VALOR_LIQUIDO_DOLAR").value()));
    ValorEmAbertoE->setText(Valor(campo("VALOR_ATUALIZADO_DOLAR").value()));
}

// Adds the gross values of the title's history, leaving out the settlements that have a
// id_titulo_pagar_modalidade. It reuses Q_Baixa, the query behind the grid, and leaves it open on
// the filtered rows; AbreHistoricoPagamento brings the full history back.
core::Decimal TF_Titulo_Pagar_Detalhe::SomaBaixasSemModalidade() {
    QString sql = sql_baixa;
    // Works on a copy, so sql_baixa stays clean. The marker sits in the first SELECT of the union,
    // where PAGAMENTO_TITULO has no alias, which is why the condition can name the table. The
    // other four SELECTs, bill payments and reversals, are not filtered.
    sql.replace(QStringLiteral("/*FILTRO*/"), QStringLiteral("/*FILTRO*/ AND pagamento_titulo.id_titulo_pagar_modalidade is null"));
    Q_Baixa.close();
    Q_Baixa.sql().setText(sql);
    Q_Baixa.open({{QStringLiteral("sequencial"), lista_->Q_TituloPagar.fieldByName("SEQUENCIAL_TITULO_PAGAR").value()},
                  {QStringLiteral("HOJE"), QDateTime(DataHoraServidor().date(), QTime(0, 0))}});
    core::Decimal soma;
    // Reads by row index through atRow instead of stepping with next, as the query also feeds the
    // grid.
    for (int i = 0; i < Q_Baixa.rowCount(); ++i)
        soma += Q_Baixa.atRow(i, [this] {
            const db::Field& bruto = Q_Baixa.fieldByName("VALOR_BRUTO");
            const core::Decimal v = bruto.isNull() ? core::Decimal() : bruto.asDecimal();
            // A reversal comes as two rows with the same gross value, one with ESTORNO 0 and one
            // with 1. Reversing 40 gives +40 and -40, so the pair adds nothing to the sum.
            return Q_Baixa.fieldByName("ESTORNO").asInteger() != 0 ? -v : v;
        });
    return soma;
}

// Lays out the report's bands but does not attach the data, which b_imprimirClick does afterwards.
// It needs Q_Baixa and Q_Resumo as AbreHistoricoPagamento left them, and it reads the screen's
// labels to decide on the summary lines.
void TF_Titulo_Pagar_Detalhe::MontaRelatorioHistorico(print::Report& r) {
    db::Query& t = lista_->Q_TituloPagar;
    auto texto = [&t](const char* c) { return t.fieldByName(c).displayText(); };
    // The two sections cover positive and negative amounts, with a thousands separator and two
    // decimals in both; zero takes the first and prints with its two decimals.
    auto montante = [](const QVariant& v) { return core::formatFloat(QStringLiteral("#,0.00;-#,0.00"), core::Decimal::fromVariant(v)); };
    r.title = QStringLiteral("Histórico Pagamento");
    // 6.35 mm is a quarter of an inch, on all four sides.
    r.marginsMm = QMarginsF(6.35, 6.35, 6.35, 6.35);
    r.printDate = QDateTime::currentDateTime();
    QFont negrito(QStringLiteral("DejaVu Sans"), 7);
    negrito.setBold(true);
    QFont normal(QStringLiteral("DejaVu Sans"), 7);

    r.pageHeader.height = 96;
    const QImage logo = LogotipoEmpresa();
    // Without a logo the image is just left out. The texts start at x 70, beyond its 60 units of
    // width, so the header keeps its shape either way.
    if (!logo.isNull()) r.pageHeader.addImage(QStringLiteral("Logo"), QRectF(0, 0, 60, 40), logo);
    r.pageHeader.addLabel(QStringLiteral("Titulo"), QRectF(70, 0, 400, 18), r.title).font = QFont(QStringLiteral("DejaVu Sans"), 12, QFont::Bold);
    const struct {
        const char* rotulo;
        const char* campo;
        double x, y;
    } cabecalho[] = {{"Empresa:", "RAZAO_SOCIAL_EMPRESA", 70, 22}, {"N° Título:", "NUMERO_TITULO", 70, 34},
                     {"Fornecedor:", "RAZAO_SOCIAL_FORNECEDOR", 70, 46}, {"Vencimento:", "DATA_VENCIMENTO", 70, 58},
                     {"Valor:", "VALOR", 300, 58}};
    // The value starts 62 units after its caption: "Valor:" sits at x 300 and its amount at 362.
    // VALOR goes through montante to match the summary, while the other fields print their display
    // text.
    for (const auto& c : cabecalho) {
        r.pageHeader.addLabel(QStringLiteral("R_%1").arg(QString::fromLatin1(c.campo)), QRectF(c.x, c.y, 60, 11),
                              QString::fromUtf8(c.rotulo)).font = negrito;
        r.pageHeader.addLabel(QStringLiteral("V_%1").arg(QString::fromLatin1(c.campo)), QRectF(c.x + 62, c.y, 220, 11),
                              QString::fromLatin1(c.campo) == QLatin1String("VALOR") ? montante(t.fieldByName("VALOR").value())
                                                                                     : texto(c.campo)).font = normal;
    }
    // The third and fourth members are position and width, with small gaps between columns:
    // "Conc." covers 0 to 24 and "Data" starts at 26. A wider column means moving those to its
    // right; the last one ends at 580.
    static const ColunaListagem kColunas[] = {
        {"Conc.", "CONCILIADO", 0, 24, false, true},         {"Data", "DATA", 26, 44, false, true},
        {"Tipo", "CODIGO_TIPO_BAIXA", 72, 26, false, false}, {"Moeda", "CIFRA", 100, 28, false, false},
        {"Bruto", "VALOR_BRUTO", 130, 50, true, false},      {"Acréscimos", "ACRESCIMOS", 182, 48, true, false},
        {"Descontos", "DESCONTOS", 232, 48, true, false},    {"Líquido", "VALOR_LIQUIDO", 282, 50, true, false},
        {"Banco", "CODIGO_BANCO", 336, 28, false, false},    {"Agência", "CODIGO_AGENCIA", 366, 34, false, false},
        {"Conta", "NUMERO_CONTA", 402, 44, false, false},    {"Documento", "DOCUMENTO", 448, 80, false, false},
        {"Usuário", "USUARIO", 530, 50, false, false}};
    // Headings and detail take their positions from the same table, so they stay aligned when a
    // column changes. The 80 places the headings below the last header texts, which end at 69, and
    // above the line at 94.
    CabecalhoColunas(r, kColunas, 80, negrito);
    r.pageHeader.addLine(QStringLiteral("Linha"), QPointF(0, 94), QPointF(r.bandWidth(), 94));

    r.detail.height = 11;
    DetalheColunas(r, kColunas, normal, montante);

    // The summary follows what the screen shows: a hidden line is left out and "Em Aberto" moves up.
    r.summary.height = 72;
    // isHidden tells whether the label itself was hidden. isVisible would also be false when the
    // tab page or the window is not showing, and the printed summary would then depend on the page
    // in view.
    const bool estrangeiraOculta = LbEstrangeira1->isHidden() && ValorLiquidado1->isHidden();
    const bool nacionalOculta = LbNacional->isHidden() && ValorLiquidadoN->isHidden();
    struct Linha {
        QString rotulo;
        QString valor;
    };
    QList<Linha> linhas{{QStringLiteral("Original"), montante(t.fieldByName("VALOR").value())},
                        {QStringLiteral("Atualizado"), montante(t.fieldByName("VALOR_LIQUIDO").value())}};
    const QVariant liquidadoN = Q_Resumo.isEmpty() ? QVariant(0) : Q_Resumo.fieldByName("VALOR_LIQUIDADO_N").value();
    const QVariant liquidado1 = Q_Resumo.isEmpty() ? QVariant(0) : Q_Resumo.fieldByName("VALOR_LIQUIDADO1_E").value();
    // With the foreign line hidden a single settled line prints, under the caption seen on screen.
    // When neither line is hidden both print as "Liquidado", national first.
    if (estrangeiraOculta) {
        linhas << Linha{LbNacional->text(), montante(liquidadoN)};
    } else if (nacionalOculta) {
        linhas << Linha{LbEstrangeira1->text(), montante(liquidado1)};
    } else {
        linhas << Linha{QStringLiteral("Liquidado"), montante(liquidadoN)} << Linha{QStringLiteral("Liquidado"), montante(liquidado1)};
    }
    linhas << Linha{QStringLiteral("Em Aberto"), montante(Q_Baixa.isEmpty() ? QVariant() : Q_Baixa.fieldByName("VALOR_ABERTO").value())};
    // Position follows the index at 12 units a line. With one settled line "Em Aberto" is i = 3,
    // at y 40; with two it is i = 4, at y 52, ending at 63 and so still inside the band's 72.
    for (int i = 0; i < linhas.size(); ++i) {
        r.summary.addLabel(QStringLiteral("S_Rotulo%1").arg(i), QRectF(330, 4 + i * 12, 80, 11), linhas[i].rotulo).font = negrito;
        // Held by reference so that font and alignment reach the item in the report; a copy would
        // be styled and then lost.
        print::ReportItem& v = r.summary.addLabel(QStringLiteral("S_Valor%1").arg(i), QRectF(412, 4 + i * 12, 80, 11), linhas[i].valor);
        v.font = normal;
        v.alignment = Qt::AlignRight | Qt::AlignTop;
    }

    r.pageFooter.height = 16;
    r.pageFooter.addLine(QStringLiteral("LinhaRodape"), QPointF(0, 1), QPointF(r.bandWidth(), 1));
    r.pageFooter.addLabel(QStringLiteral("Sistema"), QRectF(0, 3, 180, 11), QStringLiteral("ZELTA - Sistemas Corporativos (RB)")).font = normal;
    // Uses the report's own printDate, taken from this computer's clock when the layout began, not
    // the server's day used for the open values.
    r.pageFooter.addLabel(QStringLiteral("Emissao"), QRectF(190, 3, 160, 11),
                          QStringLiteral("Emissão : ") + r.printDate.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))).font = normal;
    r.pageFooter.addSysData(QStringLiteral("Pagina"), QRectF(440, 3, 120, 11), print::SysVar::PageNofM, QStringLiteral("Página ")).font = normal;
}

// Builds the report from the open history and hands it to the preview. The check is repeated here
// although the button is disabled for an empty history, because the page may not have been opened
// yet; active is tested first so that isEmpty is asked of an open query.
void TF_Titulo_Pagar_Detalhe::b_imprimirClick() {
    if (!Q_Baixa.active() || Q_Baixa.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Não há Dados para Imprimir! "), ui::mtInformation, ui::mbOK);
        return;
    }
    // Declared before the report, which holds a pointer to it: locals are destroyed in reverse
    // order, so the report goes first and its pointer does not outlive the pipeline.
    print::DataSetPipeline dados(Q_Baixa);
    print::Report relatorio;
    MontaRelatorioHistorico(relatorio);
    relatorio.data = &dados;
    // Report and pipeline are locals of this method, so the preview must be done with both by the
    // time Execute returns.
    TF_Preview(this).Execute(relatorio);
}

} // namespace zelta
