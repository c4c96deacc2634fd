// The receivable-title window: the "Negociação" page, the bordero through
// which the title was negotiated, and the pages loaded when they are shown.
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "platform/db/Query.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/PageControl.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

namespace zelta {

namespace {

// Two keys drive this query: :SEQUENCIAL_BORDERO picks the bordero row, while :CHAVE is passed to
// CARTEIRA_ATUAL, so the carteira shown is worked out from :CHAVE and not read from the bordero.
// The LEFT JOINs keep the row when it has no bank, factoring or account. In that last case
// AGENCIA_CONTA still holds its label, since Oracle joins a null as empty text. NVL turns missing
// amounts into 0, so a blank amount on the page means that no row was found.
const char* const kSqlBordero = R"(SELECT /*PRG #4043*/ B.SEQUENCIAL_BORDERO, B.CODIGO_BANCO, BC.NOME NOME_BANCO,
       ZELTA_FIN.CARTEIRA_ATUAL(:CHAVE) CARTEIRA, CA.DESCRICAO DESCRICAO_CARTEIRA,
       B.CODIGO_FACTORING, F.NOME NOME_FACTORING, B.CODIGO_EMPRESA_COLIGADA, B.DATA,
       NVL(B.TAXA, 0) TAXA, NVL(B.CUSTO_REGISTRO, 0) CUSTO_REGISTRO,
       (SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER X WHERE X.SEQUENCIAL_BORDERO = B.SEQUENCIAL_BORDERO) QUANTIDADE_TITULOS,
       'Agência: ' || AG.CODIGO_AGENCIA || ' ' || CC.NOME AGENCIA_CONTA, B.PRODUTO_FINANCEIRO,
       NVL(B.VALOR_BRUTO, 0) VALOR_BRUTO, NVL(B.JUROS, 0) JUROS, NVL(B.TARIFA, 0) TARIFA, NVL(B.RECOMPRA, 0) RECOMPRA,
       NVL(B.OUTRAS_TAXAS, 0) OUTRAS_TAXAS, NVL(B.VALOR_LIQUIDO, 0) VALOR_LIQUIDO
  FROM ZELTA_FIN.BORDERO B
  LEFT JOIN ZELTA_FIN.BANCO BC ON BC.CODIGO_BANCO = B.CODIGO_BANCO
  LEFT JOIN ZELTA_FIN.FACTORING F ON F.CODIGO_FACTORING = B.CODIGO_FACTORING
  LEFT JOIN ZELTA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE
  LEFT JOIN ZELTA_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA
  LEFT JOIN ZELTA_FIN.CARTEIRA CA ON CA.CODIGO_CARTEIRA = ZELTA_FIN.CARTEIRA_ATUAL(:CHAVE)
 WHERE B.SEQUENCIAL_BORDERO = :SEQUENCIAL_BORDERO)";

// These column names serve twice: MontaNegociacao builds one text control for each, and
// Q_BorderoAfterOpen gives the same fields the money format. TAXA is left out on purpose of both
// uses, as it sits with the bordero's data and keeps its own format.
const char* const kValores[] = {"CUSTO_REGISTRO", "VALOR_BRUTO",  "JUROS",        "TARIFA",
                                "RECOMPRA",       "OUTRAS_TAXAS", "VALOR_LIQUIDO"};

} // namespace

// Builds the page once and leaves it without data. The controls are tied to DS_Bordero, so they
// fill when Q_Bordero is opened elsewhere; the two radio buttons are not tied to a column and
// depend on the afterOpen handler set here.
void TF_Titulo_Receber_Novo_Detalhe::MontaNegociacao(QWidget* pagina) {
    // The statement holds accented text ('Agência: '), so it must be read as UTF-8; fromLatin1
    // would garble the label that the database sends back in AGENCIA_CONTA.
    Q_Bordero.sql().setText(QString::fromUtf8(kSqlBordero));
    Q_Bordero.afterOpen = [this](db::DataSet& d) { Q_BorderoAfterOpen(d); };
    auto* l = new QVBoxLayout(pagina);
    auto* tipo = new QGroupBox(QStringLiteral("Negociado com"), pagina);
    auto* lt = new QHBoxLayout(tipo);
    rbBanco = new QRadioButton(QStringLiteral("Banco"), tipo);
    rbBanco->setObjectName(QStringLiteral("rbBanco"));
    rbFactoring = new QRadioButton(QStringLiteral("Factoring"), tipo);
    rbFactoring->setObjectName(QStringLiteral("rbFactoring"));
    for (QRadioButton* r : {rbBanco, rbFactoring}) {
        r->setEnabled(false);
        // Qt does not let the checked button of an exclusive group be unchecked by
        // setChecked(false). With exclusivity off both buttons can end up clear, which
        // Q_BorderoAfterOpen needs when it goes from a bank's bordero to one with neither bank nor
        // factoring.
        r->setAutoExclusive(false);
        lt->addWidget(r);
    }
    lt->addStretch(1);
    l->addWidget(tipo);
    auto* f = new QFormLayout;
    // Creates a text control under the given object name and ties it to a column of DS_Bordero. It
    // captures by reference, so it must not outlive this method, for instance by being stored in a
    // handler.
    auto texto = [&](const char* nome, const char* coluna) {
        return LigaCampo(new ui::DBText(QString::fromLatin1(nome), pagina), &DS_Bordero, coluna);
    };
    f->addRow(QStringLiteral("Borderô"), texto("DBTextBordero", "SEQUENCIAL_BORDERO"));
    f->addRow(QStringLiteral("Banco"), LinhaControles(pagina, {texto("DBTextBorderoBanco", "CODIGO_BANCO"),
                                                               texto("DBTextBorderoNomeBanco", "NOME_BANCO")}));
    f->addRow(QStringLiteral("Carteira"),
              LinhaControles(pagina, {texto("DBTextBorderoCarteira", "CARTEIRA"),
                                      texto("DBTextBorderoDescricaoCarteira", "DESCRICAO_CARTEIRA")}));
    f->addRow(QStringLiteral("Factoring"), texto("DBTextBorderoFactoring", "NOME_FACTORING"));
    f->addRow(QStringLiteral("Data"), texto("DBTextBorderoData", "DATA"));
    f->addRow(QStringLiteral("Taxa"), texto("DBTextBorderoTaxa", "TAXA"));
    f->addRow(QStringLiteral("Títulos"), texto("DBTextBorderoQuantidade", "QUANTIDADE_TITULOS"));
    f->addRow(QStringLiteral("Conta"), texto("DBTextBorderoConta", "AGENCIA_CONTA"));
    f->addRow(QStringLiteral("Produto Financeiro"), texto("DBTextBorderoProduto", "PRODUTO_FINANCEIRO"));
    // The values beside the bordero's data: in one column the page was taller than the screen allows.
    auto* valores = new QFormLayout;
    // The labels pair with kValores by position: a column added, removed or moved there needs the
    // same change here, or an amount appears under another amount's label.
    const char* const rotulos[] = {"Custo Registro", "Valor Bruto",  "Juros",        "Tarifa",
                                   "Recompra",       "Outras Taxas", "Valor Líquido"};
    // The count 7 is the length of both arrays and has to change with them. For i = 0 the control
    // is named DBTextBordero_CUSTO_REGISTRO; the temporary byte array behind constData lives until
    // the call ends, long enough for the lambda to copy it into a QString.
    for (int i = 0; i < 7; ++i)
        valores->addRow(
            QString::fromUtf8(rotulos[i]),
            texto(QStringLiteral("DBTextBordero_%1").arg(QString::fromLatin1(kValores[i])).toLatin1().constData(),
                  kValores[i]));
    auto* colunas = new QHBoxLayout;
    colunas->addLayout(f, 3);
    colunas->addSpacing(24);
    colunas->addLayout(valores, 2);
    l->addLayout(colunas);
    cbRetornadoCarteira = new QCheckBox(QStringLiteral("Título retornado para a Carteira de Cobrança"), pagina);
    cbRetornadoCarteira->setObjectName(QStringLiteral("cbRetornadoCarteira"));
    cbRetornadoCarteira->setEnabled(false);
    l->addWidget(cbRetornadoCarteira);
    l->addStretch(1);
}

// Runs after each opening of Q_Bordero, including one that finds no row; then both flags are false
// and the buttons lose the state of the title shown before.
void TF_Titulo_Receber_Novo_Detalhe::Q_BorderoAfterOpen(db::DataSet& d) {
    for (const char* c : kValores)
        if (db::Field* f = d.findField(QString::fromLatin1(c))) ui::setValueKind(*f, ui::ValueKind::Money);
    // Bank first, else factoring; a bordero of an affiliated company checks neither.
    const bool banco = !d.isEmpty() && !d.fieldByName("CODIGO_BANCO").isNull();
    // The test of banco makes the two flags exclude each other: a row with both codes filled
    // checks the bank alone, and one with a null bank and factoring 7 checks factoring.
    const bool factoring = !d.isEmpty() && !banco && !d.fieldByName("CODIGO_FACTORING").isNull();
    rbBanco->setChecked(banco);
    rbFactoring->setChecked(factoring);
}

// Pages are told apart by pointer, and one without a branch here loads nothing. The cancellation
// history is queried again with the current title's key each time this is called for its page, so
// it cannot keep the rows of another title.
void TF_Titulo_Receber_Novo_Detalhe::CarregaPaginaInformacao(ui::TabSheet* pagina) {
    if (pagina == tsNegociacao) cbRetornadoCarteira->setChecked(campo("RETORNADO_CARTEIRA_COBRANC").asInteger() == 1);
    else if (pagina == tsConversao)
        CarregaConversao();
    else if (pagina == tsComissao)
        CarregaComissao();
    else if (pagina == tsHistCancelamentoBaixa)
        Reabre(Q_HistCancelamentoBaixa, {{QStringLiteral("CHAVE"), campo("SEQUENCIAL_TITULO_RECEBER").value()}});
}

} // namespace zelta
