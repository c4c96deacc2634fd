// The rules a reference of an incoming invoice passes before it is stored,
// on the plant's demo references (company 10): Rio Pardo's freight CT-e 7731
// over load 9104501 (with its transhipped part 9104502), CT-e 7702 over load
// 9104503, the carrier's purchase 7745 of 1.000,00 with 600,00 apportioned,
// and rancher Figueiredo's farm Boa Vista (CNPJ 59.302.714/0001-05, MS).
#include "incoming/detail/RegrasDocumentosReferenciados.h"
#include "incoming/detail/DocumentosReferenciadosNota.h"
#include "tests/incoming/NotaEntradaFixture.h"

#include "frame/U_ZELTA.h"
#include "platform/db/UpdateSQL.h"

namespace zelta::test {
namespace {

using namespace detalhe_entrada;

core::Decimal dec(const char* t) { return core::Decimal::parse(QString::fromLatin1(t)); }

// What the dialog holds: its page and the typed note, load and CT-e.
DialogoDocumento dialogo(PaginaDocumento pagina, const QString& numero = {}, const QString& romaneio = {},
                         const QString& cte = {}) {
    DialogoDocumento d;
    d.pagina = pagina;
    d.numeroNota = numero;
    d.romaneio = romaneio;
    d.cte = cte;
    return d;
}

class RegrasDocumentosReferenciados : public NotaEntradaTest {
protected:
    void SetUp() override {
        NotaEntradaTest::SetUp();
        carregaNotasDemo();
        carregaDemo(db, {"92_notas_entrada_documentos.sql"});
        atualizacao = std::make_unique<db::UpdateSQL>();
        PreparaAtualizacaoDocumentos(*atualizacao);
        linha = std::make_unique<db::Query>(DataBaseName());
        linha->sql().setText(SqlDocumentosRelacionados());
        linha->setCachedUpdates(true);
        linha->setUpdateObject(atualizacao.get());
    }
    void TearDown() override {
        linha->close();
        NotaEntradaTest::TearDown();
    }
    // A new reference of invoice `nota` with the row's typed values.
    db::Query& nova(int nota, std::initializer_list<std::pair<const char*, QVariant>> valores = {}) {
        linha->close();
        linha->open({{QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), nota}});
        for (db::Field* f : linha->fields()) f->setRequired(false);
        linha->append();
        linha->fieldByName("ID_NOTA_ENTRADA_DOCUMENTOS").setAsInteger(qint64(ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_NOTA_ENTRADA_DOCUMENTOS"))));
        for (const auto& [campo, v] : valores) linha->fieldByName(campo).setValue(v);
        return *linha;
    }
    static NotaDocumentos daNota(int nota, const char* tipo, bool frete, bool rateio = false, const char* total = "0") {
        return {nota, QString::fromLatin1(tipo), rateio, core::Money::parse(QString::fromLatin1(total)), frete};
    }
    QString refusal(const NotaDocumentos& n, DialogoDocumento& d) { return RegrasDocumentoReferenciado(*linha, d, n).texto; }
    // The producer page's rules on the rancher's entry note 3318 (9104604).
    RecusaDocumento produtor(const QDate& dia) {
        DialogoDocumento d = dialogo(PaginaDocumento::NotaProdutor);
        d.emissao = dia;
        return RegrasDocumentoReferenciado(*linha, d, daNota(9104604, "NP", false));
    }
    int referencias(int nota, const char* condicao) {
        return db.value(QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_ENTRADA = %1 AND %2")
                            .arg(nota)
                            .arg(QString::fromLatin1(condicao)))
            .toInt();
    }
    std::unique_ptr<db::UpdateSQL> atualizacao;
    std::unique_ptr<db::Query> linha;
};

// The incoming-note page, by what the clerk typed on the carrier's purchase
// 7745 (9104603) and on its freight CT-e 7731 (9104601).
TEST_F(RegrasDocumentosReferenciados, AnIncomingNoteIsFoundOnceAndOnlyOnce) {
    // A second 7702 of the same carrier, and a cancelled 7690.
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, ESPECIE, "
                           "SERIE, NUMERO_NOTA, SITUACAO, VALOR_TOTAL) VALUES (9104611, 10, 9104301, 'CTe', '1', 7702, 'A', 211.37)"));
    db.exec(QStringLiteral("INSERT INTO ZELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, ESPECIE, "
                           "SERIE, NUMERO_NOTA, SITUACAO, VALOR_TOTAL) VALUES (9104612, 10, 9104301, 'CTe', '1', 7690, 'C', 98.15)"));
    const QString rioPardo = QStringLiteral("48.291.736/0001-92");
    const struct {
        int nota;
        const char* numero;
        const char* especie;
        const char* esperado;
    } casos[] = {
        {9104603, "", "CTe", "Operação não permitida! Uma nota de entrada deve ser informada!"},
        {9104603, "99871", "CTe", "A nota de entrada informada não foi localizada. Por favor, verifique os dados!"},
        {9104603, "7702", "CTe",
         "Existe mais de uma nota de entrada cadastrada com os parametros informados. \r\nPor favor, localize a nota desejada "
         "pelo botão de pesquisa!"},
        {9104603, "7745", "NFe", "Operação não permitida! A Nota Fiscal que está sendo editada não pode ser relacionada a ela mesma!"},
        {9104603, "7690", "CTe", "Operação não permitida! Nota Fiscal Cancelada ou Denegada!"},
        {9104601, "7745", "NFe", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        nova(c.nota, {{"NUMERO_DOCUMENTO", QString::fromLatin1(c.numero)},
                      {"SERIE", QStringLiteral("1")},
                      {"ESPECIE", QString::fromLatin1(c.especie)},
                      {"CODIGO_FORNECEDOR", rioPardo}});
        DialogoDocumento d = dialogo(PaginaDocumento::NotaEntrada, QString::fromLatin1(c.numero));
        EXPECT_EQ(refusal(daNota(c.nota, "NE", false), d), QString::fromUtf8(c.esperado));
        if (!*c.esperado) {
            EXPECT_EQ(d.notaEntrada.toInt(), 9104603);
            EXPECT_EQ(linha->fieldByName("TIPO").asString(), QStringLiteral("E"));
            EXPECT_EQ(linha->fieldByName("NOTA_ENTRADA_RELACIONADA").asInteger(), 9104603);
        }
        linha->cancel();
    }
    // A note already referenced: the one the dialog's search found.
    nova(9104603);
    DialogoDocumento d = dialogo(PaginaDocumento::NotaEntrada, QStringLiteral("7702"));
    d.notaEntrada = 9104602;
    EXPECT_EQ(refusal(daNota(9104603, "NE", false), d), QStringLiteral("Documento já relacionado!"));
}

// A load given alone: one row per free note of the load and of the loads it
// is master of, a transhipped note under the master load, the cancelled one
// left out; a freight invoice finds them taken by the other freight CT-e.
TEST_F(RegrasDocumentosReferenciados, ALoadAloneBecomesItsFreeNotes) {
    nova(9104603);
    DialogoDocumento d = dialogo(PaginaDocumento::NotaSaida, QString(), QStringLiteral("9104501"));
    EXPECT_EQ(refusal(daNota(9104603, "NS", false), d), QString());
    EXPECT_TRUE(d.romaneioExpandido);
    const QList<QVariantList> r = db.rows(QStringLiteral(
        "SELECT NOTA_SAIDA_RELACIONADA, SEQUENCIAL_ROMANEIO, TIPO, NOTA_ENTRADA_RELACIONADA FROM ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS "
        "WHERE SEQUENCIAL_NOTA_ENTRADA = 9104603 AND NOTA_SAIDA_RELACIONADA IS NOT NULL ORDER BY 1"));
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0][0].toInt(), 9104511);
    EXPECT_EQ(r[0][1].toInt(), 9104501);
    EXPECT_EQ(r[1][0].toInt(), 9104512);
    EXPECT_EQ(r[1][1].toInt(), 9104501);   // transhipped: the master load
    EXPECT_EQ(r[1][2].toString(), QStringLiteral("S"));
    EXPECT_TRUE(r[1][3].isNull());
    linha->cancel();

    // CT-e 7702 is a freight invoice: 7731 holds the load's notes already.
    nova(9104602);
    DialogoDocumento frete = dialogo(PaginaDocumento::NotaSaida, QString(), QStringLiteral("9104501"));
    EXPECT_EQ(refusal(daNota(9104602, "NS", true), frete),
              QStringLiteral("Não existem notas disponíveis para o romaneio informado!"));
    linha->cancel();
    nova(9104602);
    DialogoDocumento vazio = dialogo(PaginaDocumento::NotaSaida);
    EXPECT_EQ(refusal(daNota(9104602, "NS", true), vazio),
              QStringLiteral("Operação não permitida! Um romaneio ou uma nota de saída deve ser informada!"));
}

// One outgoing note: found by its number within its load, not twice on one
// invoice, and for a freight invoice not on a second freight invoice.
TEST_F(RegrasDocumentosReferenciados, AnOutgoingNoteAndFreightExclusivity) {
    nova(9104602, {{"NUMERO_DOCUMENTO", QStringLiteral("48211")}, {"SEQUENCIAL_ROMANEIO", 9104501}});
    DialogoDocumento d = dialogo(PaginaDocumento::NotaSaida, QStringLiteral("48211"), QStringLiteral("9104501"));
    const QString dia = db.value(QStringLiteral("SELECT TO_CHAR(TRUNC(SYSDATE) - 2, 'DD/MM/YYYY') FROM DUAL")).toString();
    EXPECT_EQ(refusal(daNota(9104602, "NS", true), d),
              QStringLiteral("Não é permitido referenciar esta nota de saída neste documento de frete pois ela está sendo "
                             "referenciada no documento CTe-7731-1 do dia ") +
                  dia + QStringLiteral("!"));
    EXPECT_EQ(d.notaSaida.toInt(), 9104511);
    linha->cancel();
    // Not a freight invoice: the purchase may reference it, but only once.
    nova(9104603, {{"NUMERO_DOCUMENTO", QStringLiteral("48211")}});
    DialogoDocumento compra = dialogo(PaginaDocumento::NotaSaida, QStringLiteral("48211"));
    EXPECT_EQ(refusal(daNota(9104603, "NS", false), compra), QString());
    EXPECT_EQ(linha->fieldByName("NOTA_SAIDA_RELACIONADA").asInteger(), 9104511);
    EXPECT_EQ(linha->fieldByName("TIPO").asString(), QStringLiteral("S"));
    linha->post();
    linha->applyUpdates();
    nova(9104603);
    DialogoDocumento outra = dialogo(PaginaDocumento::NotaSaida, QStringLiteral("48211"));
    outra.notaSaida = 9104511;
    EXPECT_EQ(refusal(daNota(9104603, "NS", false), outra), QStringLiteral("Documento já relacionado!"));
    linha->cancel();
    // A cancelled note and a CT-e page left empty.
    nova(9104603, {{"NUMERO_DOCUMENTO", QStringLiteral("48213")}});
    DialogoDocumento cancelada = dialogo(PaginaDocumento::NotaSaida, QStringLiteral("48213"));
    EXPECT_EQ(refusal(daNota(9104603, "NS", false), cancelada),
              QStringLiteral("Operação não permitida! Nota Fiscal Cancelada ou Denegada!"));
    linha->cancel();
    nova(9104605);
    DialogoDocumento cte = dialogo(PaginaDocumento::Cte, QString(), QString(), QStringLiteral("  "));
    EXPECT_EQ(refusal(daNota(9104605, "CT", false), cte), QStringLiteral("Operação não permitida! CTe não informado!"));
}

// The purchase 7745 of 1.000,00 apportions 600,00: 400,00 is pending, 400,01
// takes it to 1000.01 and 500,00 to 1100; a zero value is refused.
TEST_F(RegrasDocumentosReferenciados, TheManualApportionmentStaysWithinTheInvoice) {
    EXPECT_EQ(ValorPendenteRateio(9104603), core::Money::parse(QStringLiteral("400")));
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS SET VALOR_RATEIO = 1000.37 WHERE ID_NOTA_ENTRADA_DOCUMENTOS = 9104904"));
    EXPECT_EQ(ValorPendenteRateio(9104603), core::Money());
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_ENTRADA_DOCUMENTOS SET VALOR_RATEIO = 600 WHERE ID_NOTA_ENTRADA_DOCUMENTOS = 9104904"));
    const struct {
        const char* valor;
        const char* esperado;
    } casos[] = {
        {"0", "Atenção! Quando a opção Rateio Manual estiver selecionada para os documentos referenciados é obrigatório "
              "preencher o Valor de Rateio!"},
        {"500", "Atenção! O valor do Rateio dos documentos referenciados de Entrada R$ 1100 ultrapassou o valor da nota Fiscal "
                "R$ 1000! Por Favor Verifique!"},
        {"400.01", "Atenção! O valor do Rateio dos documentos referenciados de Entrada R$ 1000,01 ultrapassou o valor da nota "
                   "Fiscal R$ 1000! Por Favor Verifique!"},
        {"399.99", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.valor);
        nova(9104603, {{"VALOR_RATEIO", dec(c.valor).toVariant()}});
        DialogoDocumento d = dialogo(PaginaDocumento::NotaEntrada);
        d.notaEntrada = 9104601;
        EXPECT_EQ(refusal(daNota(9104603, "NE", false, true, "1000"), d), QString::fromUtf8(c.esperado));
        linha->cancel();
    }
    // The stored row itself does not count twice when it is changed.
    EXPECT_FALSE(RecusaRateio(9104603, 9104904, core::Money::parse(QStringLiteral("1000")), core::Money::parse(QStringLiteral("1000"))));
}

// A producer's NF-e typed by hand: the farm must be the rancher's, every datum
// given, the key must carry the farm's CNPJ and pass the key check.
TEST_F(RegrasDocumentosReferenciados, AProducerNfeCarriesTheFarmsNumber) {
    const QString emissao = db.value(QStringLiteral("SELECT TO_CHAR(TRUNC(SYSDATE) - 8, 'YYMM') FROM DUAL")).toString();
    const QDate dia = db.value(QStringLiteral("SELECT TRUNC(SYSDATE) - 8 FROM DUAL")).toDateTime().date();
    // The key of the farm's NF-e 5127, series 1, with its check digit.
    const auto chave = [&](const QString& cnpj, const QString& aamm) {
        const QString base = QStringLiteral("50") + aamm + cnpj + QStringLiteral("55001000005127191052001");
        int soma = 0;
        for (int i = 0; i < 43; ++i) soma += base.at(42 - i).digitValue() * (2 + i % 8);
        const int resto = soma % 11;
        return base + QString::number(resto < 2 ? 0 : 11 - resto);
    };
    const QString boa = chave(QStringLiteral("59302714000105"), emissao);
    const struct {
        const char* caso;
        QString chave;
        QVariant propriedade;
        QVariant pecuarista;
        QString esperado;
    } casos[] = {
        {"outra fazenda", boa, 9104711, 9104702, QStringLiteral("Propriedade Rural inválida para o Pecuarista informado ! ")},
        {"sem chave", QString(), 9104711, 9104701, QStringLiteral("A chave de acesso deve ser informada quando espécie for NFe! ")},
        {"outro CNPJ", chave(QStringLiteral("73150042000182"), emissao), 9104711, 9104701,
         QStringLiteral("O CNPJ 73150042000182 informado na chave de acesso diverge do CNPJ cadastrado na Propriedade rural ou "
                        "Entidade 59302714000105 !")},
        {"outro mês", chave(QStringLiteral("59302714000105"), QStringLiteral("2001")), 9104711, 9104701, QStringLiteral("*")},
        {"dígito", boa.left(43) + QString::number((boa.right(1).toInt() + 1) % 10), 9104711, 9104701, QStringLiteral("*")},
        {"boa", boa, 9104711, 9104701, QString()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        nova(9104604, {{"NP_MODELO_DOCUMENTO_FISCAL", 5},
                       {"ESPECIE", QStringLiteral("NFe")},
                       {"NUMERO_DOCUMENTO", QStringLiteral("5127")},
                       {"SERIE", QStringLiteral("1")},
                       {"CODIGO_ENTIDADE", c.pecuarista},
                       {"NP_ID_PROPRIEDADE_RURAL", c.propriedade},
                       {"DATA_EMISSAO", QDateTime(dia, QTime())},
                       {"CHAVE_ACESSO", c.chave}});
        const RecusaDocumento r = produtor(dia);
        if (c.esperado == QLatin1String("*")) {
            EXPECT_TRUE(r.erro);
            EXPECT_FALSE(r.texto.isEmpty());
        } else {
            EXPECT_EQ(r.texto, c.esperado);
        }
        if (c.pecuarista == QVariant(9104702)) {
            EXPECT_TRUE(linha->fieldByName("NP_ID_PROPRIEDADE_RURAL").isNull());
        }
        linha->cancel();
    }
    // The required data, in their order.
    nova(9104604, {{"CODIGO_ENTIDADE", 9104701}, {"NP_ID_PROPRIEDADE_RURAL", 9104711}});
    EXPECT_EQ(produtor(dia).texto, QStringLiteral("O modelo do documento fiscal deve ser informado ! "));
    linha->fieldByName("NP_MODELO_DOCUMENTO_FISCAL").setAsInteger(7);
    linha->fieldByName("ESPECIE").setAsString(QStringLiteral("GTA"));
    linha->fieldByName("NUMERO_DOCUMENTO").setAsString(QStringLiteral("771203"));
    EXPECT_EQ(produtor(dia).texto, QStringLiteral("A Série deve ser informada ! "));
    linha->fieldByName("SERIE").setAsString(QStringLiteral("A"));
    EXPECT_EQ(produtor(dia).texto, QStringLiteral("A Data de Emissão deve ser informada ! "));
    linha->fieldByName("DATA_EMISSAO").setValue(QDateTime(dia, QTime()));
    EXPECT_FALSE(produtor(dia));   // a transit guide carries no key
}

// A rancher with a CPF only: his key carries it with leading zeros.
TEST_F(RegrasDocumentosReferenciados, ARanchersCpfIsPaddedInTheKey) {
    db.exec(QStringLiteral("UPDATE ZELTA_PEC.PROPRIEDADE_RURAL SET CNPJ_PROPRIEDADE = NULL WHERE ID_PROPRIEDADE_RURAL = 9104711"));
    const QString emissao = db.value(QStringLiteral("SELECT TO_CHAR(TRUNC(SYSDATE) - 8, 'YYMM') FROM DUAL")).toString();
    const QDate dia = db.value(QStringLiteral("SELECT TRUNC(SYSDATE) - 8 FROM DUAL")).toDateTime().date();
    const QString base = QStringLiteral("50") + emissao + QStringLiteral("00059302714000") + QStringLiteral("55001000005127191052001");
    int soma = 0;
    for (int i = 0; i < 43; ++i) soma += base.at(42 - i).digitValue() * (2 + i % 8);
    const QString chave = base + QString::number(soma % 11 < 2 ? 0 : 11 - soma % 11);
    nova(9104604, {{"NP_MODELO_DOCUMENTO_FISCAL", 5},  {"ESPECIE", QStringLiteral("NFe")}, {"NUMERO_DOCUMENTO", QStringLiteral("5127")},
                   {"SERIE", QStringLiteral("1")},      {"CODIGO_ENTIDADE", 9104701},      {"NP_ID_PROPRIEDADE_RURAL", 9104711},
                   {"DATA_EMISSAO", QDateTime(dia, QTime())}, {"CHAVE_ACESSO", chave}});
    EXPECT_EQ(produtor(dia).texto, QString());
}

} // namespace
} // namespace zelta::test
