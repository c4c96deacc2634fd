// The billing window's slips and trade bills of a range of loads: the title
// component filled field by field (banks printed as 237, bank 453's contract
// and instructions, METODO_B's protest lines, the METODO_C mora, bank 1's
// agreement from the nosso-número, the observation's placeholders), the
// plain-paper run on the demo load 5104 (each number drawn, a fresh component
// per title, an exhausted range stopping), the bank's dot-matrix layout and
// the trade-bill layout with its keys.
#include "tests/billing/FaturamentoFixture.h"

#include "bankslip/qsCobranca.h"
#include "billing/BoletoFaturamento.h"
#include "billing/U_Nota_Faturada.h"
#include "frame/LibraryFrame.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Menus.h"
#include "receivables/U_Faturamento_Impressao_Parametros.h"
#include "shipping/U_Faturamento_Detalhe_Romaneio.h"
#include "platform/print/Document.h"
#include "tests/platform/print/PrintTestSupport.h"
#include "tests/receivables/AvisoFaixaNossoNumero.h"
#include "tests/uisupport/Clerk.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <QLineEdit>
#include <QRadioButton>

namespace zelta::test {
namespace {

using boleto_faturamento::Observacao;
using boleto_faturamento::Regras;

// One slip row as the laser query gives it: a plain registered title of a
// bank without correspondent, with `trocas` over the defaults.
class LinhaBoleto : public FaturamentoTest {
protected:
    db::Query& linha(std::initializer_list<std::pair<const char*, QVariant>> trocas) {
        QList<std::pair<QString, QVariant>> colunas{
            {"CODIGO_BANCO", 237},          {"LOCAL_PAGAMENTO", QVariant()},     {"CIDADE", "Dourados"},
            {"DATA_VENCIMENTO", QDateTime(QDate(2027, 1, 19), QTime())},         {"VENCIMENTO_JULIANO", "0197"},
            {"PARCELA", "1"},               {"TIPO_IDENTIFICADOR_BOLETO", 4},    {"COBRANCA_REGISTRADA", 1},
            {"NOME_CEDENTE", QVariant()},   {"IMPRIME_ENDERECO_CEDENTE", 0},     {"ENDERECO_CEDENTE", "Rodovia BR-163"},
            {"COMPLEMENTO_CEDENTE", "Km 412"}, {"CODIGO_CEDENTE", "45877"},     {"DIGITO_CEDENTE", "1"},
            {"IDENTIFICACAO_EMPRESA_COBRANCA", "0001AB1234567X"},               {"CODIGO_EMPRESA_BANCO", "3318"},
            {"CONTA_CORRENTE_DEFAULT", "45877"}, {"DIGITO_CONTA_CORRENTE_DEFAULT", "1"}, {"TIPO_CONTA", "CC"},
            {"BANCO_CORRESPONDENTE", QVariant()}, {"USO_BANCO_COBRANCA", QVariant()}, {"IMPRIME_DIGITO_VERIFICADOR", 1},
            {"CIP", "000"},                 {"ACEITE_COBRANCA", "N"},            {"DATA_EMISSAO", QDateTime(QDate(2026, 12, 20), QTime())},
            {"NUMERO_TITULO", "12462/1"},   {"CARTEIRA_IMPRESSAO", QVariant()},  {"TIPO_COBRANCA_CARTEIRA", 0},
            {"CARTEIRA", "09"},             {"VALOR", "16478.43"},               {"DATA_DESCONTO", QVariant()},
            {"VALOR_DESCONTO", "0"},        {"MORA_DIARIA", "5.44"},             {"MULTA", "2"},
            {"VALOR_MULTA", "329.57"},      {"ESPECIE_BOLETO", "DM"},            {"EMPRESA_LOCAL", 10},
            {"CODIGO_CLIENTE_REPRESENTANTE", "2003/601"},                       {"NOTA_SAIDA", 12462},
            {"NOME_CLIENTE", "Rede Carnes Nobres S.A."},                        {"TIPO_INSCRICAO", "J"},
            {"CNPJ_CLIENTE", "14672345000181"}, {"ENDERECO", "Av. Marcelino Pires, 2150"},
            {"CEP", "79800003"},            {"BAIRRO", "Centro"},                {"UF", "MS"},
            {"DESCONTO_ABATIMENTO", "0"},   {"IMPRIME_SACADOR_AVALISTA", 0},     {"SACADOR_AVALISTA", QVariant()},
            {"SEQUENCIAL_TITULO_RECEBER", 92201}};
        for (const auto& [nome, valor] : trocas)
            for (auto& c : colunas)
                if (c.first == QLatin1String(nome)) c.second = valor;
        QStringList campos;
        QList<std::pair<QString, QVariant>> p;
        for (int i = 0; i < colunas.size(); ++i) {
            const QString par = QStringLiteral("P%1").arg(i);
            const QVariant& v = colunas[i].second;
            // Money and rates as exact numbers, never through a double.
            const bool numeroTexto = v.typeId() == QMetaType::QString && !v.toString().isEmpty() &&
                                     v.toString().contains(u'.') && v.toString().at(0).isDigit();
            if (numeroTexto) {
                campos << v.toString() + u' ' + colunas[i].first;
                continue;
            }
            campos << QStringLiteral(":%1 %2").arg(par, colunas[i].first);
            p.append({par, v});
        }
        q_.close();
        q_.sql().setText(QStringLiteral("SELECT ") + campos.join(QStringLiteral(", ")) + QStringLiteral(" FROM DUAL"));
        for (const auto& [nome, valor] : p) q_.paramByName(nome).setValue(valor);
        q_.open();
        return q_;
    }
    // The payee company and agencies the run reads.
    void abreApoio() {
        cedente_.open(QStringLiteral("SELECT 'Frigorífico Pantanal Ltda' CEDENTE, '12.345.678/0001-95' CGC, "
                                     "'Rodovia BR-163, km 412' ENDERECO, '79117-000' CEP, 'Zona Rural' BAIRRO, "
                                     "'Campo Grande' CIDADE, 'MS' UF FROM DUAL"));
        agencia_.open(QStringLiteral("SELECT '0810' CODIGO_AGENCIA_DEFAULT, '3' DIGITO_AGENCIA_DEFAULT, "
                                     "NULL CODIGO_AGENCIA_CORRESPONDENTE, NULL DIGITO_AGENCIA_CORRESPONDENTE, "
                                     "NULL NUMERO_CONTA_CORRESPONDENTE, NULL DIGITO_CONTA_CORRESPONDENTE FROM DUAL"));
    }
    void preenche(TqsTitulo& t, db::Query& r, const Regras& regras, const QString& nn = QStringLiteral("00000123"),
                  const Observacao& obs = {}) {
        abreApoio();
        boleto_faturamento::Preenche(t, r, cedente_, agencia_, obs, nn, regras);
    }
    db::Query q_{QStringLiteral("Data_Base"), QStringLiteral("Q_Linha")};
    db::Query cedente_{QStringLiteral("Data_Base")}, agencia_{QStringLiteral("Data_Base")};
};

TEST_F(LinhaBoleto, BanksPrintedAsBradescoAndTheirWallets) {
    struct Caso {
        int banco;
        QVariant carteiraImpressao;
        int registrada;
        const char* codigo;
        const char* carteira;
    } casos[] = {{107, {}, 1, "237", "09"},     {741, {}, 1, "237", "19"},    {741, "31", 1, "237", "19"},
                 {453, {}, 1, "453", "CS-46"},  {399, {}, 1, "399", "CSB"},   {399, {}, 0, "399", "CNR"},
                 {399, "77", 0, "399", "CNR"},  {237, "31", 1, "237", "31"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.banco);
        TqsTitulo t;
        preenche(t, linha({{"CODIGO_BANCO", c.banco}, {"CARTEIRA_IMPRESSAO", c.carteiraImpressao},
                           {"COBRANCA_REGISTRADA", c.registrada}}),
                 Regras{});
        EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), QString::fromLatin1(c.codigo));
        EXPECT_EQ(t.Carteira, QString::fromLatin1(c.carteira));
    }
}

TEST_F(LinhaBoleto, TheFieldsOfAPlainTitle) {
    TqsTitulo t;
    Regras regras;
    regras.comprovanteEntrega = true;
    preenche(t, linha({{"CEP", "79800003-9"}, {"UF", "MS-BR"}}), regras);
    EXPECT_EQ(t.LocalPagamento, QStringLiteral("Dourados"));
    EXPECT_EQ(t.Cedente.Nome, QStringLiteral("Frigorífico Pantanal Ltda"));
    EXPECT_EQ(t.Cedente.CodigoCedente, QStringLiteral("000045877"));
    EXPECT_EQ(t.Cedente.ContaBancaria.CodigoAgencia, QStringLiteral("0810"));
    EXPECT_EQ(t.ValorDocumento, core::Money::parse(QStringLiteral("16478.43")));
    EXPECT_EQ(t.ValorMoraJuros, core::Money::parse(QStringLiteral("5.44")));
    EXPECT_EQ(t.EspecieDocumento, edDuplicataMercantil);
    EXPECT_EQ(t.Sacado.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Sacado.NumeroCPFCGC, QStringLiteral("014672345000181"));
    EXPECT_EQ(t.Sacado.Endereco.CEP, QStringLiteral("79800003"));
    EXPECT_EQ(t.Sacado.Endereco.Estado, QStringLiteral("MS"));
    EXPECT_EQ(t.NossoNumero, QStringLiteral("00000123"));
    EXPECT_EQ(t.ImprimeComprovanteEntrega, aSim);
    EXPECT_TRUE(t.SacadoAvalista.Nome.isEmpty());
    EXPECT_TRUE(t.Instrucoes.isEmpty());
}

TEST_F(LinhaBoleto, MoraByMethodC) {
    TqsTitulo t;
    Regras regras;
    regras.calculoMora = QStringLiteral("METODO_C");
    preenche(t, linha({{"VALOR", "1000.00"}, {"MORA_DIARIA", "0.033"}}), regras);
    EXPECT_EQ(t.ValorMoraJuros, core::Money::parse(QStringLiteral("0.33")));
}

TEST_F(LinhaBoleto, BankOnesAgreementIsTheHeadOfTheNossoNumero) {
    for (const auto& [nn, convenio] : {std::pair{"12345671234567890", "1234567"}, std::pair{"1234561234567890", "123456"}}) {
        TqsTitulo t;
        preenche(t, linha({{"CODIGO_BANCO", 1}}), Regras{}, QString::fromLatin1(nn));
        EXPECT_EQ(t.Cedente.CodigoConvenio, QString::fromLatin1(convenio)) << nn;
    }
}

TEST_F(LinhaBoleto, Bank453UnderMethodEWithoutObservation) {
    TqsTitulo t;
    Regras regras;
    regras.metodoFaturamento = QStringLiteral("METODO_E");
    preenche(t, linha({{"CODIGO_BANCO", 453}, {"VALOR_DESCONTO", "12.37"},
                       {"DATA_DESCONTO", QDateTime(QDate(2027, 1, 9), QTime())}}),
             regras);
    EXPECT_EQ(t.Cedente.ContaBancaria.TipoContrato, QStringLiteral("AB"));
    EXPECT_EQ(t.Cedente.ContaBancaria.NumeroContrato, QStringLiteral("1234567"));
    EXPECT_EQ(t.Cedente.ContaBancaria.DigitoContrato, QStringLiteral("X"));
    EXPECT_EQ(t.EspecieDocumento, edFatura);
    EXPECT_EQ(t.Instrucoes, (QStringList{QStringLiteral("Apos o vencimento cobrar 2%"),
                                         QStringLiteral("Sujeito a protesto apos 05 dias do vencimento")}));
    EXPECT_EQ(t.ValorAbatimento, core::Money::parse(QStringLiteral("12.37"))) << "METODO_E grants a rebate";
    EXPECT_TRUE(t.ValorDesconto == core::Money());
    EXPECT_NE(t.DataAbatimento, 0);
}

TEST_F(LinhaBoleto, MethodBProtestsByValue) {
    Regras regras;
    regras.metodoFaturamento = QStringLiteral("METODO_B");
    for (const auto& [valor, protesto] : {std::pair{"300.01", "PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO"},
                                         std::pair{"300.00", "PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO"}}) {
        TqsTitulo t;
        preenche(t, linha({{"VALOR", valor}, {"EMPRESA_LOCAL", 1}}), regras);
        EXPECT_EQ(t.Instrucoes,
                  (QStringList{QStringLiteral("  "), QString::fromLatin1(protesto), QStringLiteral("  "),
                               QStringLiteral("C.N.P.J./CEDENTE - 12.345.678/0001-95"), QStringLiteral("  "),
                               QStringLiteral("  "), QStringLiteral("  "), QStringLiteral("(2003/601) (NF: 12462)")}))
            << valor;
    }
}

TEST_F(LinhaBoleto, MethodHBank107ChargesTheDailyMora) {
    TqsTitulo t;
    Regras regras;
    regras.metodoFaturamento = QStringLiteral("METODO_H");
    preenche(t, linha({{"CODIGO_BANCO", 107}, {"VALOR", "1000.00"}, {"MULTA", "0.33"}}), regras);
    EXPECT_EQ(t.EspecieDocumento, edFatura);
    EXPECT_EQ(t.Instrucoes,
              (QStringList{QStringLiteral("Após o vencimento cobrar R$330,00 diários, referentes a mora."),
                           QStringLiteral("Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto.")}));
}

TEST_F(LinhaBoleto, AGuarantorCarriesTheCompanysCnpj) {
    TqsTitulo t;
    preenche(t, linha({{"IMPRIME_SACADOR_AVALISTA", 1}, {"SACADOR_AVALISTA", "Pantanal Fomento Mercantil"}}), Regras{});
    EXPECT_EQ(t.SacadoAvalista.Nome, QStringLiteral("Pantanal Fomento Mercantil"));
    EXPECT_EQ(t.SacadoAvalista.NumeroCPFCGC, QStringLiteral("012345678000195"));
}

TEST_F(LinhaBoleto, TheObservationsPlaceholdersAreReplaced) {
    carregaDemo(db, {"61_notas_faturadas_agri.sql"});
    db::Query& r = linha({{"SEQUENCIAL_TITULO_RECEBER", 97611}, {"DESCONTO_ABATIMENTO", "15.5"}});
    const Observacao obs = boleto_faturamento::SubstituiObservacao(
        QStringLiteral("NF <numero nota> / Pedido <numero pedido> / Cliente <codigo cliente><valor abatimento>"), r);
    EXPECT_EQ(obs.texto,
              QStringLiteral("NF 5802 / Pedido 41022 / Cliente 2001 Conceder Abatimento de R$15,50 sobre o Valor do Título"));
    EXPECT_TRUE(obs.comAbatimento);
    const Observacao simples = boleto_faturamento::SubstituiObservacao(QStringLiteral("Não receber após 30 dias."), r);
    EXPECT_EQ(simples.texto, QStringLiteral("Não receber após 30 dias."));
    EXPECT_FALSE(simples.comAbatimento);
    // The rebate sentence on the slip keeps the rebate off the component.
    TqsTitulo t;
    Regras regras;
    regras.abatimentoNoBoleto = true;
    preenche(t, r, regras, QStringLiteral("1"), obs);
    EXPECT_TRUE(t.DescontoAbatimento == core::Money());
    EXPECT_EQ(t.Instrucoes.first(), QStringLiteral("  "));
    TqsTitulo u;
    preenche(u, r, regras, QStringLiteral("1"));
    EXPECT_EQ(u.DescontoAbatimento, core::Money::parse(QStringLiteral("15.50")));
}

// --- The window's prints on the whole demo ----------------------------------------------------

// What the test layouts were handed.
QStringList linhasMatricial;
void LayoutBoletoFaturamentoTeste(db::Query& dados, print::RDprint&) {
    for (dados.first(); !dados.eof(); dados.next())
        linhasMatricial << dados.fieldByName("NUMERO_PRIMEIRO_BOLETO").asString() + u'|' +
                               dados.fieldByName("NUMERO_TITULO").asString();
}
struct Duplicata {
    int chamadas = 0;
    QString clausula, chave1;
    bool verificou = true;
} ultimaDuplicata;
TestDatabase* baseDuplicata = nullptr;
void layout_duplicata_faturamento_teste(TF_Nota_Faturada** forma) {
    ++ultimaDuplicata.chamadas;
    ultimaDuplicata.clausula = (*forma)->clausula_in;
    ultimaDuplicata.verificou = (*forma)->VerificouCondEspeciais;
    ultimaDuplicata.chave1 = baseDuplicata
                                 ->value(QStringLiteral("SELECT LISTAGG(NUMERO, ',') WITHIN GROUP (ORDER BY NUMERO) "
                                                        "FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 1"))
                                 .toString();
}

class BoletosFaturamento : public FaturamentoTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        RegistraDetalheRomaneioShipping();
        static const ExportacaoBiblioteca tabela[] = {
            ZELTA_EXPORT_ENTRY(layout_duplicata_faturamento_teste),
            {"ex_boleto_faturamento_teste", reinterpret_cast<void*>(&LayoutBoletoFaturamentoTeste)}};
        CarregaBiblioteca(QStringLiteral("teste"), tabela);
        const QStringList arquivos =
            QDir(QStringLiteral(ZELTA_DEMO_DIR)).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
        for (const QString& a : arquivos) carregaDemo(db, a);
        db.exec(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(10); END;"));
        db.exec(QStringLiteral("INSERT INTO ZELTA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, ID_ESPECIE_COBRANCA, "
                               "SEQUENCIAL_CONTA_CORRENTE, HOMOLOGADO) VALUES (23707, 7, 23701, 1)"));
        db.exec(QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = NULL "
                               " WHERE SEQUENCIAL_TITULO_RECEBER IN (92201, 92202)"));
        linhasMatricial.clear();
        ultimaDuplicata = {};
        baseDuplicata = &db;
    }
    void TearDown() override {
        baseDuplicata = nullptr;
        CarregaBiblioteca(QStringLiteral("teste"), {});
        FaturamentoTest::TearDown();
    }
    // Answers the range dialog: the loads, and for slips the print type, bank and first number.
    void faixa(const char* inicial, const char* final, const char* tipo = nullptr, const char* banco = nullptr,
               const char* primeiro = nullptr) {
        runner.expectForm<TF_Faturamento_Impressao_Parametros>([=](TF_Faturamento_Impressao_Parametros& d) {
            d.Romaneio_Inicial->setText(QString::fromLatin1(inicial));
            d.Romaneio_Final->setText(QString::fromLatin1(final));
            if (tipo) {
                EXPECT_TRUE(d.boleto_1->isVisible() && d.CurrencyEdit1->isVisible() && d.rgTipoImpressao->isVisible());
                (qstrcmp(tipo, "L") == 0 ? d.rbLaser : d.rbMatricial)->click();
                d.CurrencyEdit1->setText(QString::fromLatin1(banco));
                if (primeiro) {
                    d.boleto_1->setText(QString::fromLatin1(primeiro));
                    d.boleto_2->setText(QString::fromLatin1(primeiro));
                }
            } else {
                EXPECT_FALSE(d.boleto_1->isVisible() || d.CurrencyEdit1->isVisible() || d.rgTipoImpressao->isVisible());
            }
            click(d, QStringLiteral("B_OK"));
        });
    }
    QString nossoNumero(int titulo) {
        return db.value(QStringLiteral("SELECT NUMERO_TITULO_BANCO FROM ZELTA_FIN.TITULO_RECEBER "
                                       " WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
                        params({{QStringLiteral("T"), titulo}}))
            .toString();
    }
};

// The printed slip's texts; the dates and the digitable line, which move
// with the day the demo is made, masked.
QString textoPagina(const print::Document& doc) {
    QString saida = linhasDocumento(doc);
    saida.replace(QRegularExpression(QStringLiteral("\\d{5}\\.\\d{5} \\d{5}\\.\\d{6} \\d{5}\\.\\d{6} \\d \\d{14}")),
                  QStringLiteral("<linha digitável>"));
    saida.replace(QRegularExpression(QStringLiteral("\\d{2}/\\d{2}/\\d{4}")), QStringLiteral("DD/MM/AAAA"));
    return saida;
}


TEST_F(BoletosFaturamento, PlainPaperDrawsEachNumberOnAFreshTitle) {
    print::printtest::RecordingServices impressora;
    print::ScopedPrintServices uso(impressora);
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CONTA_CORRENTE SET NOSSO_NUMERO_INI = 7301, NOSSO_NUMERO_FIM = 7399, "
                           " PROXIMO_NOSSO_NUMERO = NULL WHERE SEQUENCIAL_CONTA_CORRENTE IN (34102, 23701)"));
    // The title with a guarantor (its correspondent account's) comes first: the next one must not inherit him.
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CONTA_CORRENTE SET IMPRIME_SACADOR_AVALISTA = 1, "
                           " SACADOR_AVALISTA = 'Pantanal Fomento Mercantil Ltda' WHERE SEQUENCIAL_CONTA_CORRENTE = 23701"));
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '12461/1' "
                           " WHERE SEQUENCIAL_TITULO_RECEBER = 92202"));
    TF_Faturamento& f = abre();
    QStringList titulos;
    f.ImprimeTitulo = [&](TqsTitulo& t) {
        titulos << t.NumeroDocumento + u'|' + t.NossoNumero + u'|' + (t.SacadoAvalista.Nome.isEmpty() ? u'-' : u'G');
        t.Imprimir();
    };
    faixa("5104", "5104", "L", "341");
    f.ImprimirBoletos1->click();
    runner.verify();
    dialogs.verify();
    ASSERT_EQ(titulos.size(), 2);
    EXPECT_TRUE(titulos[0].startsWith(QStringLiteral("12461/1|") + nossoNumero(92202) + u'|')) << titulos[0].toStdString();
    EXPECT_TRUE(titulos[0].endsWith(u'G')) << titulos.join(u' ').toStdString();
    EXPECT_EQ(titulos[1], QStringLiteral("12462/1|") + nossoNumero(92201) + QStringLiteral("|-"))
        << "a fresh component per title";
    EXPECT_FALSE(nossoNumero(92201).isEmpty());
    ASSERT_EQ(impressora.printedDocuments.size(), 2u);
    confereGolden(textoPagina(impressora.printedDocuments[1]), QStringLiteral("boleto_laser_12462.txt"));
}

TEST_F(BoletosFaturamento, AnExhaustedRangeStopsBeforeTheNumberIsDrawn) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CONTA_CORRENTE SET NOSSO_NUMERO_INI = 7301, NOSSO_NUMERO_FIM = 7399, "
                           " PROXIMO_NOSSO_NUMERO = 7400 WHERE SEQUENCIAL_CONTA_CORRENTE IN (34102, 23701)"));
    TF_Faturamento& f = abre();
    int impressos = 0;
    f.ImprimeTitulo = [&](TqsTitulo&) { ++impressos; };
    QStringList avisos;
    faixa("5104", "5104", "L", "341");
    esperaAvisoFaixa(runner, avisos);
    f.b_imprime_boletoClick(nullptr);
    runner.verify();
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("acabou!")));
    EXPECT_EQ(impressos, 0);
    EXPECT_TRUE(nossoNumero(92201).isEmpty());
    EXPECT_TRUE(nossoNumero(92202).isEmpty());
}

// The gate is asked for every invoice of the run: the second invoice's NF-e
// not yet transmitted stops the slips of the first too.
TEST_F(BoletosFaturamento, EveryInvoiceOfTheRunPassesTheSlipGate) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CONTA_CORRENTE SET NOSSO_NUMERO_INI = 7301, NOSSO_NUMERO_FIM = 7399, "
                           " PROXIMO_NOSSO_NUMERO = NULL WHERE SEQUENCIAL_CONTA_CORRENTE IN (34102, 23701)"));
    db.exec(QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET SITUACAO = 'D', FORMA_EMISSAO = 1 WHERE ID_NOTA_FISCAL = "
                           " (SELECT ID_NOTA_FISCAL FROM ZELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 91004)"));
    TF_Faturamento& f = abre();
    int impressos = 0;
    f.ImprimeTitulo = [&](TqsTitulo&) { ++impressos; };
    faixa("5104", "5104", "L", "341");
    dialogs.expect(QStringLiteral("ATENÇÃO: o boleto só poderá ser impresso após a transmissão da nota !"));
    f.b_imprime_boletoClick(nullptr);
    runner.verify();
    dialogs.verify();
    EXPECT_EQ(impressos, 0);
    EXPECT_TRUE(nossoNumero(92201).isEmpty()) << "no number drawn for the first invoice either";
}

// A distributed load current in the billing list takes the same statement,
// which can take the range's invoices: its slips print.
TEST_F(BoletosFaturamento, ADistributedLoadPrintsItsSlipsByTheSameStatement) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.CONTA_CORRENTE SET NOSSO_NUMERO_INI = 7301, NOSSO_NUMERO_FIM = 7399, "
                           " PROXIMO_NOSSO_NUMERO = NULL WHERE SEQUENCIAL_CONTA_CORRENTE IN (34102, 23701)"));
    db.exec(QStringLiteral("UPDATE ZELTA_VEN.ROMANEIO SET DISTRIBUIR = 'C' WHERE SEQUENCIAL_ROMANEIO = 5104"));
    TF_Faturamento& f = abre();
    filtros(true, true, true, true);
    f.Q_Romaneio.locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 5104);
    int impressos = 0;
    f.ImprimeTitulo = [&](TqsTitulo&) { ++impressos; };
    faixa("5104", "5104", "L", "341");
    f.b_imprime_boletoClick(nullptr);
    runner.verify();
    EXPECT_EQ(impressos, 2);
}

TEST_F(BoletosFaturamento, TheBanksDotMatrixLayoutPrintsTheRangesTitles) {
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.BANCO SET PROCEDURE_IMPRIME_BOLETO = 'ex_boleto_faturamento_teste' "
                           " WHERE CODIGO_BANCO = 341"));
    TF_Faturamento& f = abre();
    faixa("5104", "5104", "M", "341", "4471");
    f.b_imprime_boletoClick(nullptr);
    runner.verify();
    EXPECT_EQ(linhasMatricial, (QStringList{QStringLiteral("4471|12462/1"), QStringLiteral("4471|12463/1")}));
    // Without a layout of that name the bank's slips cannot print.
    db.exec(QStringLiteral("UPDATE ZELTA_FIN.BANCO SET PROCEDURE_IMPRIME_BOLETO = 'ex_nao_existe' WHERE CODIGO_BANCO = 341"));
    faixa("5104", "5104", "M", "341", "4471");
    dialogs.expect(QStringLiteral("Não foi possível executar a impressão de boletos do banco"));
    f.b_imprime_boletoClick(nullptr);
    runner.verify();
    dialogs.verify();
    // A range without invoices.
    faixa("5101", "5102", "M", "341", "4471");
    dialogs.expect(QStringLiteral("Não há boletos a serem impressos !")).type(ui::mtInformation);
    f.b_imprime_boletoClick(nullptr);
    runner.verify();
    dialogs.verify();
}

TEST_F(BoletosFaturamento, TradeBillsGoThroughTheBrowserWithKeyOne) {
    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_DUPLICATA = ' layout_duplicata_faturamento_teste '"));
    TF_Faturamento& f = abre();
    faixa("5104", "5104");
    f.ImprimirDuplicatas1->click();
    runner.verify();
    EXPECT_EQ(ultimaDuplicata.chamadas, 1);
    // The load's generated and printed invoices; the cancelled 91005 stays out.
    EXPECT_EQ(ultimaDuplicata.clausula, QStringLiteral("91003,91004,97001"));
    EXPECT_EQ(ultimaDuplicata.chave1, QStringLiteral("91003,91004,97001"));
    EXPECT_FALSE(ultimaDuplicata.verificou);

    faixa("5101", "5102");
    dialogs.expect(QStringLiteral("Não há duplicatas a serem impressas !")).type(ui::mtInformation);
    f.b_imprime_duplicataClick(nullptr);
    runner.verify();
    dialogs.verify();

    db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET IMPRIME_DUPLICATA = 'ex_nao_existe'"));
    faixa("5104", "5104");
    dialogs.expect(QStringLiteral("Não foi possível executar a impressão da(s) duplicata(s)!")).type(ui::mtError);
    f.b_imprime_duplicataClick(nullptr);
    runner.verify();
    dialogs.verify();
    EXPECT_EQ(ultimaDuplicata.chamadas, 1);
}

} // namespace
} // namespace zelta::test
