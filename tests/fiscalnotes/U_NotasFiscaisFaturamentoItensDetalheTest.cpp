// The billed-items form as a fiscal clerk opens it from the note detail
// form's "Modifica": DIFAL, the ICMS situation change and its guards, the
// monophasic fuel ICMS, the relieved ICMS and the weighing check; and the
// item computations they share, checked without a window.
#include "fiscalnotes/DesoneracaoIcms.h"
#include "fiscalnotes/TributacaoItemSaida.h"
#include "fiscalnotes/U_NotasFiscaisDetalhe.h"
#include "fiscalnotes/U_NotasFiscaisFaturamentoItensDetalhe.h"
#include "platform/core/Exception.h"
#include "platform/db/MemDataset.h"
#include "tests/fiscalnotes/NotasFiscaisFixture.h"
#include "tests/uisupport/Artefatos.h"
#include "tests/uisupport/Clerk.h"

#include <QCoreApplication>

namespace zelta::test {
namespace {

using core::Decimal;
namespace t = tributacao_item_saida;
namespace d = desoneracao_icms;

Decimal D(const char* s) { return Decimal::parse(QString::fromLatin1(s)); }
QString S(const Decimal& v) { return v.toString(); }

// --- DIFAL ------------------------------------------------------------------------------

struct CasoDifal {
    const char* nome;
    const char* forma;
    const char* partilha; // nullptr: null
    const char* fundo;
    const char* interna;
    const char* aliquota;
    const char* reducao;
    const char* base;
    const char* icms;
    const char* total;
    int naoContribuinte, indicador, consumidorFinal;
    // Expected.
    const char* baseDestino; // nullptr: left as it was (null)
    const char* destino;
    const char* remetente;
    const char* valorFundo;
    const char* formaFinal;
    bool aviso;
    bool impossivel;
};

TEST(DifalItemSaida, EachPathGivesItsValuesAndTheMethodUsed) {
    const CasoDifal casos[] = {
        // A non-contributor: single base whatever the group says; the share becomes 100.
        {"nao contribuinte",
         "N",
         nullptr,
         "2",
         "18",
         "12",
         "0",
         "1000",
         "120",
         "1000",
         1,
         9,
         0,
         "1000",
         "60",
         "0",
         "20",
         "U",
         false,
         false},
        {"base unica, valores quebrados",
         "U",
         nullptr,
         "2",
         "19",
         "12",
         "0",
         "2279.01",
         "273.48",
         "2279.01",
         0,
         1,
         1,
         "2279.01",
         "159.53",
         "0",
         "45.58",
         "U",
         false,
         false},
        {"base unica com partilha e reducao",
         "U",
         "60",
         "0",
         "18",
         "12",
         "10",
         "1234.57",
         "148.15",
         "1234.57",
         0,
         1,
         1,
         "1234.57",
         "31.11",
         "20.74",
         "0",
         "U",
         false,
         false},
        // Double base: the total less ICMS grossed up by (18 + 2) / 100.
        {"base dupla", "D",  nullptr, "2",  "18", "12",  "0",  "1000", "120", "1000", 0, 1, 1,
         "1100",       "80", "0",     "20", "D",  false, false},
        // 98 + 2 makes 1: the internal rate alone grosses up.
        {"base dupla 98 + 2",
         "D",
         nullptr,
         "2",
         "98",
         "12",
         "0",
         "1000",
         "120",
         "1000",
         0,
         1,
         1,
         "44000",
         "42980",
         "0",
         "20",
         "D",
         false,
         false},
        // 100 or more leaves nothing to gross up by: refused, values 0.
        {"base dupla impossivel",
         "D",
         nullptr,
         "2",
         "100",
         "12",
         "0",
         "1000",
         "120",
         "1000",
         0,
         1,
         1,
         "0",
         "0",
         "0",
         "0",
         "N",
         false,
         true},
        // A contributor that is no final consumer: no DIFAL; the message only for the group's "N".
        {"contribuinte, grupo N",
         "N",
         nullptr,
         "2",
         "18",
         "12",
         "0",
         "1000",
         "120",
         "1000",
         0,
         1,
         0,
         "0",
         "0",
         "0",
         "0",
         "N",
         true,
         false},
        {"contribuinte, grupo U",
         "U",
         nullptr,
         "2",
         "18",
         "12",
         "0",
         "1000",
         "120",
         "1000",
         0,
         1,
         0,
         "0",
         "0",
         "0",
         "0",
         "N",
         false,
         false},
        // A zero internal rate stops at once: the base stays, the method is the group's.
        {"aliquota interna zero",
         "U",
         nullptr,
         "2",
         "0",
         "12",
         "0",
         "1000",
         "120",
         "1000",
         1,
         9,
         0,
         nullptr,
         "0",
         "0",
         "0",
         "U",
         false,
         false},
        // Nothing due to the destination: the method becomes "N".
        {"destino zero", "U", nullptr, "0", "12", "12",  "0",  "1000", "120", "1000", 1, 9, 0,
         "1000",         "0", "0",     "0", "N",  false, false},
    };
    for (const CasoDifal& c : casos) {
        SCOPED_TRACE(c.nome);
        t::Difal dif;
        dif.forma = QString::fromLatin1(c.forma);
        if (c.partilha) dif.partilha = D(c.partilha);
        dif.fundo = D(c.fundo);
        dif.aliquotaInterna = D(c.interna);
        dif.aliquotaIcms = D(c.aliquota);
        dif.reducaoDestino = D(c.reducao);
        dif.baseIcms = D(c.base);
        dif.valorIcms = D(c.icms);
        dif.valorTotal = D(c.total);
        dif.naoContribuinte = c.naoContribuinte;
        dif.indicador = c.indicador;
        dif.consumidorFinal = c.consumidorFinal;
        t::CalculaDifal(dif);
        if (c.baseDestino) {
            ASSERT_TRUE(dif.baseDestino.has_value());
            EXPECT_EQ(S(*dif.baseDestino), QString::fromLatin1(c.baseDestino));
        } else {
            EXPECT_FALSE(dif.baseDestino.has_value());
        }
        EXPECT_EQ(S(dif.valorDestino), QString::fromLatin1(c.destino));
        EXPECT_EQ(S(dif.valorRemetente), QString::fromLatin1(c.remetente));
        EXPECT_EQ(S(dif.valorFundo), QString::fromLatin1(c.valorFundo));
        EXPECT_EQ(dif.forma, QString::fromLatin1(c.formaFinal));
        EXPECT_EQ(dif.avisaGrupoSemDifal, c.aviso);
        EXPECT_EQ(dif.baseDuplaImpossivel, c.impossivel);
        EXPECT_EQ(S(*dif.partilha), QString::fromLatin1(c.partilha ? c.partilha : "100"));
    }
}

TEST(DifalItemSaida, TheTabFollowsTheNaturesFirstDigit) {
    for (const auto& [natureza, aba] :
         {std::pair{"5102", false}, {"6108", true}, {"7101", true}, {"", false}, {"1102", false}})
        EXPECT_EQ(t::NaturezaComDifal(QString::fromLatin1(natureza)), aba) << natureza;
}

TEST(NaturezaItemSaida, StatesRefuseANatureOfTheWrongKindInTheirOrder) {
    struct Caso {
        const char *tipo, *empresa, *participante;
        bool valida;
        const char* recusa;
    } casos[] = {
        {"DE", "MS", "MS", true, ""},
        {"FE", "MS", "MS", true, "Não pode utilizar esta Natureza de Operação, pois não é de Dentro do Estado!"},
        {"DE", "MS", "EX", true, "Não pode utilizar esta Natureza de Operação, pois não é Exportação/Importação !"},
        {"EI", "MS", "EX", true, ""},
        {"DE", "MS", "GO", true, "Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!"},
        {"FE", "MS", "GO", true, ""},
        {"DE", "MS", "GO", false, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(t::RecusaNatureza(QString::fromLatin1(c.tipo), QString::fromLatin1(c.empresa),
                                    QString::fromLatin1(c.participante), c.valida),
                  QString::fromUtf8(c.recusa))
            << c.tipo << " " << c.participante;
}

// --- Monophasic ICMS --------------------------------------------------------------------

TEST(MonofasicoItemSaida, TaxableQuantityConvertsOnlyTheThreeUnitPairs) {
    struct Caso {
        const char *unidade, *tributavel, *quantidade, *esperado;
    } casos[] = {
        {"KG", "TON", "2500", "2.5"},    {"kg", "TON", "0", "0"},   {"KG", "TON", "-5", "-5"},
        {"KG", "G", "1.2345", "1234.5"}, {"MC", "KG", "37.5", "0"}, {"L", "L", "1850.5", "1850.5"},
        {"L", "M3", "1850.5", "1850.5"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(S(t::QuantidadeTributavel(QString::fromLatin1(c.unidade), QString::fromLatin1(c.tributavel),
                                            D(c.quantidade))),
                  QString::fromLatin1(c.esperado))
            << c.unidade << "/" << c.tributavel;
}

class MonofasicoCalculo : public ::testing::Test {
protected:
    MonofasicoCalculo() {
        for (const char* c : {"ALIQUOTA_ICMS_NFE", "BASE_CALCULO_ICMS", "VALOR_ICMS_NFE", "PERCENTUAL_INDICE_MISTURA",
                              "QBCMONORETEN", "ADREMICMSRETEN", "VICMSMONORETEN", "PERCENTUAL_DESTINO", "VICMSMONOOP",
                              "VICMSMONODIF", "ICMS_DIFERIDO", "QBCMONORET", "ADREMICMSRET", "VICMSMONORET"})
            item.addField(QString::fromLatin1(c), db::FieldType::Float);
        item.addField(QStringLiteral("CODIGO_PRODUTO_ANP"), db::FieldType::String, db::FieldKind::Data, 20);
        item.open();
        item.insert();
    }
    void poe(const char* campo, const char* valor) { item.fieldByName(campo).setAsDecimal(D(valor)); }
    QString valor(const char* campo) { return S(item.fieldByName(campo).asDecimal()); }
    db::MemDataset item;
};

TEST_F(MonofasicoCalculo, Suffix02_TheRateIsAnAmountPerUnit) {
    poe("ALIQUOTA_ICMS_NFE", "1.2571");
    t::CalculaMonofasico(item, QStringLiteral("02"), D("1000"));
    EXPECT_EQ(valor("BASE_CALCULO_ICMS"), QStringLiteral("1000"));
    EXPECT_EQ(valor("VALOR_ICMS_NFE"), QStringLiteral("1257.1"));
}

TEST_F(MonofasicoCalculo, Suffix15_TheBlendIsRetained_AndOnlyTheThreeFuelCodesTakeTheDestinationShare) {
    struct Caso {
        const char *anp, *destino, *retencao;
    } casos[] = {
        {"420105001", "50", "151.56"},
        {"420105001", "0.5", "151.56"},
        {"420102004", "100", "303.11"},
        {"320102001", "50", "303.11"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.anp);
        poe("ALIQUOTA_ICMS_NFE", "1.17");
        poe("ADREMICMSRETEN", "1.17");
        poe("PERCENTUAL_INDICE_MISTURA", "14");
        poe("PERCENTUAL_DESTINO", c.destino);
        item.fieldByName("CODIGO_PRODUTO_ANP").setAsString(QString::fromLatin1(c.anp));
        t::CalculaMonofasico(item, QStringLiteral("15"), D("1850.5"));
        EXPECT_EQ(valor("BASE_CALCULO_ICMS"), QStringLiteral("1591.43"));
        EXPECT_EQ(valor("VALOR_ICMS_NFE"), QStringLiteral("1861.97"));
        EXPECT_EQ(valor("QBCMONORETEN"), QStringLiteral("259.07"));
        // 303.11 halved is 151.555: the share's product is kept as computed.
        EXPECT_EQ(item.fieldByName("VICMSMONORETEN").asDecimal().rounded(2, core::Rounding::HalfEven).toString(),
                  QString::fromLatin1(c.retencao));
    }
}

TEST_F(MonofasicoCalculo, Suffix15_AWholeBlendRetainsNothingInsteadOfDividingByZero) {
    poe("ALIQUOTA_ICMS_NFE", "1.17");
    poe("ADREMICMSRETEN", "1.17");
    poe("PERCENTUAL_INDICE_MISTURA", "100");
    t::CalculaMonofasico(item, QStringLiteral("15"), D("1200"));
    EXPECT_EQ(valor("BASE_CALCULO_ICMS"), QStringLiteral("0"));
    EXPECT_EQ(valor("QBCMONORETEN"), QStringLiteral("0"));
    EXPECT_EQ(valor("VICMSMONORETEN"), QStringLiteral("0"));
}

TEST_F(MonofasicoCalculo, Suffixes53And61_DeferredAndRetainedEarlier) {
    poe("ALIQUOTA_ICMS_NFE", "1.4139");
    poe("ICMS_DIFERIDO", "33.33");
    t::CalculaMonofasico(item, QStringLiteral("53"), D("500"));
    EXPECT_EQ(valor("VICMSMONOOP"), QStringLiteral("706.95"));
    EXPECT_EQ(valor("VICMSMONODIF"), QStringLiteral("235.63"));
    EXPECT_EQ(valor("VALOR_ICMS_NFE"), QStringLiteral("471.32"));

    poe("ADREMICMSRET", "1.47");
    t::CalculaMonofasico(item, QStringLiteral("61"), D("1012"));
    EXPECT_EQ(valor("BASE_CALCULO_ICMS"), QStringLiteral("0"));
    EXPECT_EQ(valor("VALOR_ICMS_NFE"), QStringLiteral("0"));
    EXPECT_EQ(valor("QBCMONORET"), QStringLiteral("1012"));
    EXPECT_EQ(valor("VICMSMONORET"), QStringLiteral("1487.64"));

    // Any other suffix leaves the item alone.
    t::CalculaMonofasico(item, QStringLiteral("00"), D("77"));
    EXPECT_EQ(valor("QBCMONORET"), QStringLiteral("1012"));
}

// --- Relieved ICMS ----------------------------------------------------------------------

struct CasoDesoneracao {
    const char* nome;
    const char* metodo;
    const char* suframa;
    int diasValidade; // validity minus exit day; 99: no validity
    int orgaoPublico, exige;
    bool beneficioEmpresa;
    int T, R, Dif, TR;
    const char *a, *B, *P, *r;
    d::Resultado::Acao acao;
    const char* valor; // nullptr: none
    int motivo;
};

TEST(DesoneracaoIcms, DecisionTableByBillingMethod) {
    using A = d::Resultado::Acao;
    const CasoDesoneracao casos[] = {
        {"M orgao publico", "METODO_M", "", 99, 1, 0, false, 1, 0, 0, 0, "10", "500", "0", "0", A::Define, "50", 8},
        {"M suframa valida", "METODO_M", "200045871", 3, 0, 0, false, 1, 0, 0, 0, "7", "1234.57", "0", "0", A::Define,
         "86.4199", 7},
        {"M suframa vencida: T decide", "METODO_M", "200045871", -1, 0, 1, true, 2, 1, 0, 0, "12", "500", "880", "0",
         A::DefineComCodigo, "120", 9},
        {"M T2 com resolucao", "METODO_M", "", 99, 0, 1, true, 2, 1, 0, 0, "12", "500", "880", "0", A::DefineComCodigo,
         "120", 9},
        {"M sem resolucao: F1", "METODO_M", "", 99, 0, 1, true, 2, 0, 0, 0, "12", "500", "880", "0", A::Define, "60",
         9},
        {"M T1 diferido sem reducao: F2", "METODO_M", "", 99, 0, 1, true, 1, 1, 1, 0, "12", "500", "880", "0",
         A::DefineComCodigo, "120", 9},
        {"M T1 sem diferimento: limpa", "METODO_M", "", 99, 0, 1, true, 1, 1, 0, 0, "12", "500", "880", "0", A::Limpa,
         nullptr, 0},
        {"M T1 com reducao: F3", "METODO_M", "", 99, 0, 1, true, 1, 1, 1, 1, "12", "500", "880", "20",
         A::DefineComCodigo, "24", 9},
        {"M T1 reducao zero: limpa", "METODO_M", "", 99, 0, 1, true, 1, 1, 1, 1, "12", "500", "880", "0", A::Limpa,
         nullptr, 0},
        {"E sem resolucao: nada", "METODO_E", "", 99, 0, 1, true, 2, 0, 0, 0, "12", "500", "880", "0", A::Nada, nullptr,
         0},
        {"E sem beneficio exigido: limpa", "METODO_E", "", 99, 0, 0, true, 2, 1, 0, 0, "12", "500", "880", "0",
         A::Limpa, nullptr, 0},
        {"E empresa sem beneficio: limpa", "METODO_E", "", 99, 0, 1, false, 2, 1, 0, 0, "12", "500", "880", "0",
         A::Limpa, nullptr, 0},
        {"H T1 sem diferimento: marca", "METODO_H", "", 99, 0, 1, true, 1, 1, 0, 0, "12", "500", "880", "0",
         A::MarcaValor, nullptr, 9},
        {"H T1 diferido: F2 e marca", "METODO_H", "", 99, 0, 1, true, 1, 1, 1, 0, "12", "500", "880", "0",
         A::MarcaValor, "120", 9},
        {"O com suframa: nada", "METODO_O", "200045871", 99, 0, 1, true, 2, 1, 0, 0, "12", "500", "880", "0", A::Nada,
         nullptr, 0},
        {"P T2", "METODO_P", "", 99, 0, 1, true, 2, 1, 0, 0, "7", "500", "1234.57", "0", A::DefineComCodigo,
         "92.92462365591397849", 9},
        {"C: nada", "METODO_C", "", 99, 1, 1, true, 2, 1, 0, 0, "12", "500", "880", "0", A::Nada, nullptr, 0},
    };
    const QDate saida(2026, 12, 18);
    for (const CasoDesoneracao& c : casos) {
        SCOPED_TRACE(c.nome);
        d::Entrada e;
        e.metodo = QString::fromLatin1(c.metodo);
        e.suframa = QString::fromLatin1(c.suframa);
        e.dataSaida = saida;
        e.validadeSuframa = c.diasValidade == 99 ? QDate() : saida.addDays(c.diasValidade);
        e.orgaoPublico = c.orgaoPublico;
        e.exigeBeneficio = c.exige;
        e.empresaPossuiBeneficio = [&c] { return c.beneficioEmpresa; };
        e.tipoTributacao = c.T;
        e.resolucaoSefaz33 = c.R;
        e.diferimento = c.Dif;
        e.tipoReducao = c.TR;
        e.aliquota = D(c.a);
        e.base = D(c.B);
        e.preco = D(c.P);
        e.reducao = D(c.r);
        const d::Resultado r = d::Decide(e);
        EXPECT_EQ(int(r.acao), int(c.acao));
        if (c.valor) {
            ASSERT_TRUE(r.valor.has_value());
            EXPECT_EQ(r.valor->toString().left(20), QString::fromLatin1(c.valor));
        } else {
            EXPECT_FALSE(r.valor.has_value());
        }
        if (c.acao != A::Nada && c.acao != A::Limpa) {
            EXPECT_EQ(r.motivo, c.motivo);
        }
    }
}

TEST(DesoneracaoIcms, ARateOf100OrMoreIsRefusedWhereTheFormulaWouldDivideByZero) {
    d::Entrada e;
    e.metodo = QStringLiteral("METODO_E");
    e.exigeBeneficio = 1;
    e.empresaPossuiBeneficio = [] { return true; };
    e.tipoTributacao = 2;
    e.resolucaoSefaz33 = 1;
    e.aliquota = Decimal(100);
    e.preco = D("880");
    try {
        d::Decide(e);
        FAIL() << "accepted";
    } catch (const Exception& ex) {
        EXPECT_EQ(ex.message(), QString::fromUtf8(d::kAliquotaInvalida));
    }
    // F1 needs no division: the public body's relief of 100% is the whole ICMS base.
    e.metodo = QStringLiteral("METODO_M");
    e.orgaoPublico = 1;
    e.base = D("312.47");
    EXPECT_EQ(S(*d::Decide(e).valor), QStringLiteral("312.47"));
}

TEST(DesoneracaoIcms, ApplyWritesOnlyWhatTheActionSays) {
    db::MemDataset item;
    item.addField(QStringLiteral("VALOR_DESONERACAO_ICMS"), db::FieldType::Float);
    item.addField(QStringLiteral("MOTIVO_DESONERACAO_ICMS"), db::FieldType::Integer);
    item.addField(QStringLiteral("COD_AJUSTE_ICMS_DESONERADO"), db::FieldType::String, db::FieldKind::Data, 10);
    item.open();
    item.insert();
    const auto estado = [&item] {
        return item.fieldByName("VALOR_DESONERACAO_ICMS").asDecimal().toString() + QLatin1Char('|') +
               item.fieldByName("MOTIVO_DESONERACAO_ICMS").asString() + QLatin1Char('|') +
               item.fieldByName("COD_AJUSTE_ICMS_DESONERADO").asString();
    };
    using A = d::Resultado::Acao;
    d::Aplica({A::Limpa, std::nullopt, 0}, item, QStringLiteral("MS10000033")); // a zero value stays untouched
    EXPECT_EQ(estado(), QStringLiteral("0||"));
    d::Aplica({A::Define, D("50"), 8}, item, QStringLiteral("MS10000033"));
    EXPECT_EQ(estado(), QStringLiteral("50|8|"));
    d::Aplica({A::DefineComCodigo, D("120.37"), 9}, item, QStringLiteral("MS10000033"));
    EXPECT_EQ(estado(), QStringLiteral("120.37|9|MS10000033"));
    item.fieldByName("MOTIVO_DESONERACAO_ICMS").setAsInteger(7);
    d::Aplica({A::MarcaValor, std::nullopt, 9}, item, QStringLiteral("GO900001")); // kept, tagged anew
    EXPECT_EQ(estado(), QStringLiteral("120.37|9|GO900001"));
    d::Aplica({A::Nada, std::nullopt, 0}, item, QString());
    EXPECT_EQ(estado(), QStringLiteral("120.37|9|GO900001"));
    d::Aplica({A::Limpa, std::nullopt, 0}, item, QString());
    EXPECT_EQ(estado(), QStringLiteral("0||"));
}

// --- The window ---------------------------------------------------------------------------

using Janela = TF_NotasFiscaisFaturamentoItensDetalhe;

class ItensFaturamentoTest : public NotasFiscaisTest {
protected:
    void SetUp() override {
        NotasFiscaisTest::SetUp();
        RegistraDetalheNotaFiscalNotex();
        carregaNotasDemo();
        carregaDemo(db, QStringLiteral("53_notas_fiscais_detalhe.sql"));
        carregaDemo(db, QStringLiteral("64_notas_fiscais_itens_faturados.sql"));
        db.exec(QStringLiteral("UPDATE ZELTA_RH.FUNCIONARIO SET ALTERAR_VALOR_NOTA = 1 WHERE USERNAME = 'OPERADOR'"));
    }
    // The item list of a branch other than "FRIG"/"SOAP" (an item's lots apart, each by its
    // weight); the demo company is a meat-packer ("FRIG").
    void outroRamo() {
        db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'OUTR' WHERE CODIGO_EMPRESA = 10"));
    }
    void metodo(const char* m) {
        db.exec(QStringLiteral("UPDATE ZELTA.CONFIG_ZELTA SET CALCULO_FATURAMENTO = '%1'").arg(QString::fromLatin1(m)));
    }
    // Opens note `nota` of company 10, moves to its item and runs the clerk's work on the item form.
    void item(int nota, int item, const std::function<void(Janela&)>& acao) {
        modificaItem<Janela>(
            nota,
            [item](TF_NotasFiscaisDetalhe& f) {
                f.PageControl1->setActivePage(f.tbItensFaturamento);
                EXPECT_TRUE(f.Q_Item_Saida.locate(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"), item)) << item;
            },
            "B_Modifica", acao);
    }
    QString valor(const QString& sql) { return db.value(sql).toString(); }
};

TEST_F(ItensFaturamentoTest, Difal_ANonContributorInGoiasGetsTheSingleBase_AndTheButtonAsksBeforeRecomputing) {
    item(12470, 96412, [this](Janela& w) {
        EXPECT_TRUE(w.TabDIFAL->tabVisible());
        EXPECT_FALSE(w.edtAliquotaInter->isVisible());
        w.PageControl1->setActivePage(w.TabDIFAL);
        click(w, QStringLiteral("btnCalculoDifal1"));
        EXPECT_EQ(valorItem(w, "BASE_CALCULO_ICMS_UF_DESTINO"), QStringLiteral("2279"));
        EXPECT_EQ(valorItem(w, "VALOR_ICMS_INTER_UF_DESTINO"), QStringLiteral("159.53"));
        EXPECT_EQ(valorItem(w, "VALOR_ICMS_INTER_UF_REM"), QStringLiteral("0"));
        EXPECT_EQ(valorItem(w, "VALOR_COMBATE_POBREZA"), QStringLiteral("45.58"));
        EXPECT_EQ(valorItem(w, "PERCENTUAL_ICMS_INTER_PART"), QStringLiteral("100"));
        EXPECT_EQ(w.MainTable->fieldByName("FORMA_CALCULO_DIFAL").asString(), QStringLiteral("U"));
        // With values in place the clerk is asked; No keeps them.
        w.MainTable->fieldByName("PERCENTUAL_COMBATE_POBREZA").setAsDecimal(Decimal(0));
        dialogs.expect(QStringLiteral("Deseja recalcular o DIFAL? Os valores da aba DIFAL serão atualizados."),
                       ui::IDNO);
        click(w, QStringLiteral("btnCalculoDifal1"));
        EXPECT_EQ(valorItem(w, "VALOR_COMBATE_POBREZA"), QStringLiteral("45.58"));
        dialogs.expect(QStringLiteral("Deseja recalcular o DIFAL? Os valores da aba DIFAL serão atualizados."),
                       ui::IDYES);
        click(w, QStringLiteral("btnCalculoDifal1"));
        EXPECT_EQ(valorItem(w, "VALOR_COMBATE_POBREZA"), QStringLiteral("0"));
        EXPECT_TRUE(salvaArtefato(w, QStringLiteral("TF_NotasFiscaisFaturamentoItensDetalhe_difal.png")));
        // The save writes the item's DIFAL and closes the form.
        click(w, QStringLiteral("B_Grava"));
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(render(db.rows(QStringLiteral("SELECT VALOR_ICMS_INTER_UF_DESTINO, FORMA_CALCULO_DIFAL, "
                                            "BASE_CALCULO_ICMS_UF_DESTINO, VALOR_COMBATE_POBREZA "
                                            "FROM ZELTA_VEN.ITEM_SAIDA_PRODUTO WHERE ID_ITEM_SAIDA_PRODUTO = 96412"))),
              QStringLiteral("159.53|U|2279|0"));
}

TEST_F(ItensFaturamentoTest, Nature_AnInStateCfopForGoiasIsRefused_AnUnknownOneToo) {
    item(12470, 96412, [this](Janela& w) {
        for (const auto& [codigo, texto] :
             {std::pair{"5101", "Não pode utilizar esta Natureza de Operação, pois não é Fora do Estado!"},
              {"9999", "Natureza de Operação inexistente !"}}) {
            w.MainTable->fieldByName("CODIGO_NATUREZA_OPERACAO").setAsInteger(QString::fromLatin1(codigo).toInt());
            dialogs.expect(QString::fromUtf8(texto));
            EXPECT_THROW(w.edtNaturezaExit(w.edtNatureza), Abort) << codigo;
        }
        // An accepted one takes its name; an in-state one would close the DIFAL tab.
        w.MainTable->fieldByName("CODIGO_NATUREZA_OPERACAO").setAsInteger(6101);
        w.edtNaturezaExit(w.edtNatureza);
        EXPECT_EQ(w.MainTable->fieldByName("NATUREZA_OPERACAO").asString(),
                  QStringLiteral("Venda de produção do estabelecimento"));
        EXPECT_TRUE(w.TabDIFAL->tabVisible());
        saiSemGravar(w);
    });
}

TEST_F(ItensFaturamentoTest, SituationChange_OpensTheReductionAndTakesTheServersBase_AndLeavingUnchangedOnlyGuards) {
    item(12470, 96412, [](Janela& w) {
        EXPECT_FALSE(w.edtReducao->isEnabled());
        w.edtSituacaoIcmsEnter(w.edtSituacaoIcms);
        w.MainTable->fieldByName("SITUACAO_TRIBUTARIA_ICMS").setAsString(QStringLiteral("020"));
        w.MainTable->fieldByName("ALIQUOTA_REDUCAO").setAsDecimal(D("33.33"));
        w.edtSituacaoIcmsExit(w.edtSituacaoIcms);
        EXPECT_EQ(w.MainTable->fieldByName("DESCRICAO_SITUACAO_TRIBUTARIA").asString(),
                  QStringLiteral("Com redução de base de cálculo"));
        EXPECT_TRUE(w.edtReducao->isEnabled());
        // The server's base and ICMS for a third off the base.
        EXPECT_EQ(valorItem(w, "BASE_CALCULO_ICMS"), QStringLiteral("1519.41"));
        EXPECT_EQ(valorItem(w, "VALOR_ICMS_NFE"), QStringLiteral("182.33"));
        EXPECT_FALSE(w.edtBaseSt->isEnabled());
        EXPECT_EQ(w.estado().situacaoTributariaICMSAnterior, QStringLiteral("020"));
        // The base stays the server's: the ICMS value was computed on it.
        // Leaving again without a change touches neither base nor value.
        w.MainTable->fieldByName("BASE_CALCULO_ICMS").setAsDecimal(D("1500.01"));
        w.edtSituacaoIcmsExit(w.edtSituacaoIcms);
        EXPECT_EQ(valorItem(w, "BASE_CALCULO_ICMS"), QStringLiteral("1500.01"));
        saiSemGravar(w);
    });
}

TEST_F(ItensFaturamentoTest, GroupDefaults_OnlyAnItemUnderResolution33TakesTheGroupsReduction) {
    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.ITEM_GRUPO_ICMS SET REDUCAO = 41.67 WHERE SEQUENCIAL_ITEM_GRUPO_ICMS = 6403"));
    for (const auto& [resolucao, reducao] : {std::pair{1, "41.67"}, {0, "0"}}) {
        SCOPED_TRACE(resolucao);
        db.exec(QStringLiteral("UPDATE ZELTA_VEN.ITEM_SAIDA_PRODUTO SET POSSUI_RESOLUCAO_ICMS_SEFAZ = :R "
                               "WHERE ID_ITEM_SAIDA_PRODUTO = 96412"),
                params({{QStringLiteral("R"), resolucao}}));
        item(12470, 96412, [reducao = reducao](Janela& w) {
            w.edtSituacaoIcmsEnter(w.edtSituacaoIcms);
            w.MainTable->fieldByName("SITUACAO_TRIBUTARIA_ICMS").setAsString(QStringLiteral("020"));
            w.edtSituacaoIcmsExit(w.edtSituacaoIcms);
            EXPECT_EQ(valorItem(w, "ALIQUOTA_REDUCAO"), QString::fromLatin1(reducao));
            // Leaving the DIFAL share only refreshes the product's description.
            w.MainTable->fieldByName("DESCRICAO_PRODUTO").setAsString(QStringLiteral("?"));
            w.MainTable->fieldByName("ALIQUOTA_REDUCAO").setAsDecimal(Decimal(0));
            w.edtPartilhaExit(w.edtPartilha);
            EXPECT_EQ(w.MainTable->fieldByName("DESCRICAO_PRODUTO").asString(),
                      QStringLiteral("Contrafilé bovino resfriado"));
            EXPECT_EQ(valorItem(w, "ALIQUOTA_REDUCAO"), QStringLiteral("0"));
            saiSemGravar(w);
        });
    }
}

TEST_F(ItensFaturamentoTest, Situations_OpenAndZeroTheEditsByTaxTypeReductionAndSubstitution) {
    struct Caso {
        const char *icms, *pis;
        bool aliquota, reducao, st, pisCofins;
        const char* aliquotaIcms; // after the change
        const char* aliquotaPis;
    } casos[] = {
        {"000", "01", true, false, false, true, "12", "1.65"},
        {"020", "01", true, true, false, true, "12", "1.65"},
        {"010", "01", true, false, true, true, "12", "1.65"},
        {"061", "04", false, false, false, false, "0", "0"}, // taxed elsewhere: rate and value zeroed
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.icms);
        item(12470, 96412, [&c](Janela& w) {
            w.tributacao().verifica_situacao(QString::fromLatin1(c.icms), QString(), QString::fromLatin1(c.pis),
                                             QString::fromLatin1(c.pis));
            EXPECT_EQ(w.edtAliquotaIcms->isEnabled(), c.aliquota);
            EXPECT_EQ(w.edtReducao->isEnabled(), c.reducao);
            EXPECT_EQ(w.edtAliquotaSt->isEnabled(), c.st);
            EXPECT_EQ(w.edtAliquotaPis->isEnabled(), c.pisCofins);
            EXPECT_EQ(w.edtAliquotaCofins->isEnabled(), c.pisCofins);
            EXPECT_EQ(valorItem(w, "ALIQUOTA_ICMS_NFE"), QString::fromLatin1(c.aliquotaIcms));
            EXPECT_EQ(valorItem(w, "ALIQUOTA_PERCENTUAL_PIS"), QString::fromLatin1(c.aliquotaPis));
            if (!c.pisCofins) {
                EXPECT_EQ(valorItem(w, "VALOR_COFINS_NFE"), QStringLiteral("0"));
            }
            saiSemGravar(w);
        });
    }
}

TEST_F(ItensFaturamentoTest, Dief_TheListHasRowsOnlyForOutgoingInStateNaturesByTheStValue) {
    item(12471, 96413, [](Janela& w) {
        const auto lista = [&w] {
            QStringList l;
            db::Query& q = w.tributacao().qryDief;
            for (q.first(); !q.eof(); q.next()) l << q.fieldByName("DESCRITIVO").asString();
            return l.join(QStringLiteral(" | "));
        };
        w.tributacao().configurarDief(QStringLiteral("S"), QStringLiteral("DE"), D("0"));
        EXPECT_EQ(lista(), QStringLiteral("NULL | 2 - Saída com ST retida anteriormente | 3 - Saída sem ST, mercadoria "
                                          "isenta | 4 - Saída sem ST, outras"));
        EXPECT_TRUE(w.lkpcb_Dief->isEnabled());
        w.tributacao().configurarDief(QStringLiteral("S"), QStringLiteral("DE"), D("37.41"));
        EXPECT_EQ(lista(), QStringLiteral("NULL | 1 - Saída com ST retida pelo remetente"));
        w.MainTable->fieldByName("OPERACAO_ST_DIEF").setAsInteger(1);
        w.tributacao().configurarDief(QStringLiteral("S"), QStringLiteral("FE"), D("37.41"));
        EXPECT_EQ(lista(), QStringLiteral("NULL"));
        EXPECT_FALSE(w.lkpcb_Dief->isEnabled());
        EXPECT_TRUE(w.MainTable->fieldByName("OPERACAO_ST_DIEF").isNull());
        w.tributacao().configurarDief(QStringLiteral("E"), QStringLiteral("DE"), D("0"));
        EXPECT_EQ(lista(), QString());
        saiSemGravar(w);
    });
}

TEST_F(ItensFaturamentoTest, Monophasic_AChangeBetweenMonophasicCodesLoadsTheGroupsAdRemAndRecomputes) {
    item(12471, 96414, [](Janela& w) {
        w.edtSituacaoIcmsEnter(w.edtSituacaoIcms);
        w.MainTable->fieldByName("SITUACAO_TRIBUTARIA_ICMS").setAsString(QStringLiteral("015"));
        w.edtSituacaoIcmsExit(w.edtSituacaoIcms);
        EXPECT_EQ(valorItem(w, "ALIQUOTA_ICMS_NFE"), QStringLiteral("1.17"));
        EXPECT_EQ(valorItem(w, "ADREMICMSRETEN"), QStringLiteral("1.17"));
        EXPECT_EQ(valorItem(w, "PERCENTUAL_INDICE_MISTURA"), QStringLiteral("27"));
        EXPECT_EQ(valorItem(w, "ADREMICMSRET"), QStringLiteral("0"));
        // 1.012 litres of petrol, 27% of them ethanol.
        EXPECT_EQ(valorItem(w, "BASE_CALCULO_ICMS"), QStringLiteral("738.76"));
        EXPECT_EQ(valorItem(w, "VALOR_ICMS_NFE"), QStringLiteral("864.35"));
        EXPECT_EQ(valorItem(w, "QBCMONORETEN"), QStringLiteral("273.24"));
        EXPECT_EQ(valorItem(w, "VICMSMONORETEN"), QStringLiteral("319.69"));
        EXPECT_TRUE(w.edtADREMICMSRETEN->isEnabled());
        EXPECT_FALSE(w.edtADREMICMSRET->isEnabled());
        saiSemGravar(w);
    });
}

TEST_F(ItensFaturamentoTest, ReductionExit_AlwaysTakesTheServersBase_ButRunsTheReliefOnlyOnAChange) {
    metodo("METODO_M");
    db.exec(
        QStringLiteral("UPDATE ZELTA_VEN.ITEM_SAIDA_PRODUTO SET VALOR_DESONERACAO_ICMS = 55.55, "
                       "MOTIVO_DESONERACAO_ICMS = 9 WHERE ID_ITEM_SAIDA_PRODUTO = 96412"));
    item(12470, 96412, [](Janela& w) {
        // No fiscal benefit required: the relief, when it runs, clears the value.
        w.MainTable->fieldByName("BASE_CALCULO_ICMS").setAsDecimal(D("1"));
        w.edtReducaoEnter(w.edtReducao);
        w.edtReducaoExit(w.edtReducao);
        // The merchandise value is 38,765 kg × 58,79.
        EXPECT_EQ(valorItem(w, "BASE_CALCULO_ICMS"), QStringLiteral("2278.99"));
        EXPECT_EQ(valorItem(w, "VALOR_ICMS_NFE"), QStringLiteral("273.48"));
        EXPECT_EQ(valorItem(w, "VALOR_DESONERACAO_ICMS"), QStringLiteral("55.55"));
        w.MainTable->fieldByName("ALIQUOTA_REDUCAO").setAsDecimal(D("12.5"));
        w.edtReducaoExit(w.edtReducao);
        EXPECT_EQ(valorItem(w, "BASE_CALCULO_ICMS"), QStringLiteral("1994.12"));
        EXPECT_EQ(valorItem(w, "VALOR_DESONERACAO_ICMS"), QStringLiteral("0"));
        EXPECT_TRUE(w.MainTable->fieldByName("MOTIVO_DESONERACAO_ICMS").isNull());
        saiSemGravar(w);
    });
}

TEST_F(ItensFaturamentoTest, MonophasicGuard_RefusesChangingTheKindOfSituationEitherWay) {
    item(12471, 96414, [this](Janela& w) {
        w.MainTable->fieldByName("SITUACAO_TRIBUTARIA_ICMS").setAsString(QStringLiteral("000"));
        dialogs.expect(
            QStringLiteral("Não é possível gravar! A Situação Tributária de ICMS deste item é de Tributação "
                           "Monofásica e não pode ser modificada para outra que não seja do mesmo tipo!"));
        EXPECT_THROW(w.edtSituacaoIcmsExit(w.edtSituacaoIcms), Abort);
        saiSemGravar(w);
    });
    item(12470, 96412, [this](Janela& w) {
        w.MainTable->fieldByName("SITUACAO_TRIBUTARIA_ICMS").setAsString(QStringLiteral("015"));
        dialogs.expect(QStringLiteral(
            "Não é possível gravar! A Situação Tributária de ICMS deste item NÃO é de Tributação Monofásica e não pode "
            "ser modificada para uma que seja do tipo Monofásico. A alteração deve ser feita para uma situação "
            "tributária do mesmo tipo."));
        EXPECT_THROW(w.edtSituacaoIcmsExit(w.edtSituacaoIcms), Abort);
        saiSemGravar(w);
    });
}

TEST_F(ItensFaturamentoTest, Monophasic_ThePanelCaptionsAndEditsFollowTheSuffix_AndTheAdRemExitRecomputes) {
    item(12471, 96413, [](Janela& w) {
        EXPECT_TRUE(w.Pn_TributacaoMonofasica->isVisibleTo(&w));
        EXPECT_GT(w.width(), w.Pn_TributacaoMonofasica->width());
        EXPECT_EQ(w.lblAliquotaIcms->text(), QStringLiteral("Valor ad rem"));
        EXPECT_EQ(w.lblBaseIcms->text(), QStringLiteral("Base ICMS Monofásico"));
        EXPECT_TRUE(w.edtADREMICMSRETEN->isEnabled());
        EXPECT_FALSE(w.edtADREMICMSRET->isEnabled());
        EXPECT_FALSE(w.edtAliquotaDesoneracao->isEnabled());
        // Leaving the ad rem rate unchanged changes nothing; a new rate recomputes the retention.
        w.MainTable->fieldByName("VICMSMONORETEN").setAsDecimal(D("1"));
        w.tributacao().adRemRetenEnter();
        w.tributacao().adRemRetenExit();
        EXPECT_EQ(valorItem(w, "VICMSMONORETEN"), QStringLiteral("1"));
        w.MainTable->fieldByName("ADREMICMSRETEN").setAsDecimal(D("1.25"));
        w.tributacao().adRemRetenExit();
        EXPECT_EQ(valorItem(w, "VICMSMONORETEN"), QStringLiteral("323.84"));
        // The rate's exit recomputes the monophasic amounts from the litres.
        w.edtAliquotaIcmsExit(w.edtAliquotaIcms);
        EXPECT_EQ(valorItem(w, "BASE_CALCULO_ICMS"), QStringLiteral("1591.43"));
        EXPECT_EQ(valorItem(w, "VALOR_ICMS_NFE"), QStringLiteral("1861.97"));
        EXPECT_TRUE(salvaArtefato(w, QStringLiteral("TF_NotasFiscaisFaturamentoItensDetalhe_monofasico.png")));
        saiSemGravar(w);
    });
    item(12471, 96414, [](Janela& w) {
        EXPECT_TRUE(w.edtADREMICMSRET->isEnabled());
        EXPECT_FALSE(w.edtADREMICMSRETEN->isEnabled());
        EXPECT_FALSE(w.edtAliquotaIcms->isEnabled());
        saiSemGravar(w);
    });
    item(12470, 96412, [](Janela& w) {
        EXPECT_FALSE(w.Pn_TributacaoMonofasica->isVisibleTo(&w));
        EXPECT_EQ(w.lblAliquotaIcms->text(), QStringLiteral("Aliq."));
        saiSemGravar(w);
    });
}

TEST_F(ItensFaturamentoTest, Relief_MethodMWithTheGroupsBenefit_GrossesUpTheNotePriceOnADeferredSituation) {
    metodo("METODO_M");
    db.exec(QStringLiteral("UPDATE ZELTA_FIS.EMPRESA SET EXIGE_BENEFICIO_FISCAL_ICMS = 1 WHERE CODIGO_EMPRESA = 10"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, "
                       "CODIGO_TIPO_TRIBUTACAO, DIFERIMENTO) VALUES ('051', 'Diferimento', 1, 1)"));
    db.exec(
        QStringLiteral("INSERT INTO ZELTA_FIS.EMPRESA_BENEFICIO_ICMS (CODIGO_EMPRESA, CODIGO_SITUACAO_TRIBUTARIA, "
                       "CODIGO_BENEFICIO) VALUES (10, '051', 'MS800051')"));
    item(12470, 96412, [this](Janela& w) {
        w.edtSituacaoIcmsEnter(w.edtSituacaoIcms);
        w.MainTable->fieldByName("ALIQUOTA_DESONERACAO").setAsDecimal(D("7"));
        w.MainTable->fieldByName("SITUACAO_TRIBUTARIA_ICMS").setAsString(QStringLiteral("051"));
        w.edtSituacaoIcmsExit(w.edtSituacaoIcms);
        // 2.279,01 / 0,93 × 0,07, kept as computed.
        EXPECT_EQ(w.MainTable->fieldByName("VALOR_DESONERACAO_ICMS").asDecimal().rounded(2).toString(),
                  QStringLiteral("171.54"));
        EXPECT_EQ(w.MainTable->fieldByName("MOTIVO_DESONERACAO_ICMS").asInteger(), 9);
        EXPECT_EQ(w.MainTable->fieldByName("COD_AJUSTE_ICMS_DESONERADO").asString(), QStringLiteral("MS10000033"));
        // A rate of 100% is refused where the formula would divide by zero.
        w.edtAliquotaDesoneracaoEnter(w.edtAliquotaDesoneracao);
        w.MainTable->fieldByName("ALIQUOTA_DESONERACAO").setAsDecimal(D("100"));
        dialogs.expect(QString::fromUtf8(desoneracao_icms::kAliquotaInvalida));
        EXPECT_THROW(w.edtAliquotaDesoneracaoExit(w.edtAliquotaDesoneracao), Abort);
        EXPECT_EQ(w.MainTable->fieldByName("VALOR_DESONERACAO_ICMS").asDecimal().rounded(2).toString(),
                  QStringLiteral("171.54"));
        saiSemGravar(w);
    });
}

TEST_F(ItensFaturamentoTest, Relief_MethodMReliefsTheManausDistributorsIcmsForItsValidSuframa) {
    metodo("METODO_M");
    item(12472, 96415, [](Janela& w) {
        w.edtAliquotaDesoneracaoEnter(w.edtAliquotaDesoneracao);
        w.edtAliquotaDesoneracaoExit(w.edtAliquotaDesoneracao); // unchanged: nothing runs
        EXPECT_TRUE(w.MainTable->fieldByName("VALOR_DESONERACAO_ICMS").isNull());
        w.MainTable->fieldByName("ALIQUOTA_DESONERACAO").setAsDecimal(D("7.5"));
        w.edtAliquotaDesoneracaoExit(w.edtAliquotaDesoneracao);
        EXPECT_EQ(valorItem(w, "VALOR_DESONERACAO_ICMS"), QStringLiteral("653.76975"));
        EXPECT_EQ(w.MainTable->fieldByName("MOTIVO_DESONERACAO_ICMS").asInteger(), 7);
        EXPECT_TRUE(w.MainTable->fieldByName("COD_AJUSTE_ICMS_DESONERADO").isNull());
        saiSemGravar(w);
    });
}

TEST_F(ItensFaturamentoTest, Weighings_BoxesCountAgainstTheRoundedQuantity_WeightsToTheGram) {
    outroRamo();
    struct Caso {
        int nota, item;
        const char* quantidade;
        const char* recusa; // nullptr: accepted
    } casos[] = {
        {12470, 96411, "3.6", nullptr},
        {12470, 96411, "4.5", nullptr}, // ties to even: 4
        {12470, 96411, "3.4", "O total de pesagens ( 4 ), não confere com a quantidade do item ( 3,4 ) !"},
        {12461, 95311, "412.1201", nullptr},
        {12461, 95311, "412.121",
         "O total de pesagens ( 412,120 ), não confere com a quantidade do item ( 412,121 ) !"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.quantidade);
        item(c.nota, c.item, [this, &c](Janela& w) {
            w.MainTable->fieldByName("QUANTIDADE").setAsDecimal(D(c.quantidade));
            if (c.recusa) {
                dialogs.expect(QString::fromUtf8(c.recusa));
                EXPECT_THROW(w.Verifica_Pesagens(), Abort);
                EXPECT_EQ(w.MainTable->state(), db::State::Edit);
            } else {
                EXPECT_NO_THROW(w.Verifica_Pesagens());
            }
            saiSemGravar(w);
        });
    }
}

TEST_F(ItensFaturamentoTest, Weighings_ClosingChecksThemExceptUnderMethodC) {
    // METODO_C (the demo's): the window closes with a count that does not match.
    item(12470, 96411, [](Janela& w) {
        w.MainTable->fieldByName("QUANTIDADE").setAsDecimal(D("2"));
        w.MainTable->cancel();
        click(w, QStringLiteral("B_Sair"));
        EXPECT_FALSE(w.isVisible());
    });
    metodo("METODO_E");
    item(12470, 96411, [this](Janela& w) {
        w.MainTable->cancel();
        w.MainTable->edit();
        w.MainTable->fieldByName("QUANTIDADE").setAsDecimal(D("2"));
        w.MainTable->post();
        dialogs.expect(QStringLiteral("O total de pesagens ( 4 ), não confere com a quantidade do item ( 2 ) !"));
        click(w, QStringLiteral("B_Sair"));
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.MainTable->state(), db::State::Edit);
        w.MainTable->fieldByName("QUANTIDADE").setAsDecimal(D("3.6"));
        w.MainTable->post();
        w.MainTable->cancelUpdates();
        click(w, QStringLiteral("B_Sair"));
    });
}

// The situations' buttons: a cancelled search keeps the code, a chosen one is
// the item's and its exit names it.
TEST_F(ItensFaturamentoTest, SituationButtons_TheCodeChosenInTheSearchIsTheItemsAndItsExitNamesIt) {
    situacoesIsentas();
    item(12470, 96412, [this](Janela& w) {
        const BotaoSituacao botoes[] = {
            {"btnSituacaoIcms", "F_PesquisaGlobal", "Situação Tributária", "041", "SITUACAO_TRIBUTARIA_ICMS",
             "DESCRICAO_SITUACAO_TRIBUTARIA", "ZELTA_FIS.SITUACAO_TRIBUTARIA", "CODIGO_SITUACAO_TRIBUTARIA"},
            {"btnSituacaoPis", "F_PesquisaGlobal", "Situação Tributária", "07", "SITUACAO_TRIBUTARIA_PIS",
             "DESCRICAO_SITUACAO_PIS", "ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS", "CODIGO_SITUACAO_PIS_COFINS"},
        };
        for (const BotaoSituacao& b : botoes) escolheSituacao(w, *w.MainTable, b);
        saiSemGravar(w);
    });
}

} // namespace
} // namespace zelta::test
