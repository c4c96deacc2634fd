// Two clerks on one database file, forms under control, on the layouts that
// print a run as one job. The other clerk holds company 5's numbering when
// this clerk's run, which read invoices 1 to 3 unprinted, reaches invoice 1,
// and prints invoice 1 on its own form (700) meanwhile: invoice 1 is read
// again under the numbering before its page is composed, so it leaves no
// paper here; invoices 2 and 3 take the typed form numbers 500 and 501, the
// job holds their two pages only, and the clerk is told so.
#include "layouts/NumeracaoImpressao.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaOmbrel.h"
#include "layouts/outgoing/U_ImpressaoNotaSaidaRibandra.h"
#include "platform/db/Database.h"
#include "tests/layouts/NotaSaidaHistoria.h"

#include <QTimer>

namespace zelta::test {
namespace {

using namespace layouts;

struct MembroUmTrabalho {
    const char* nome;
    LayoutNotaSaidaFn layout;
    int linhaNumero, colunaNumero; // where the page prints the invoice's number
};

const MembroUmTrabalho kMembros[] = {
    {"Ribandra", &ImprimeNotaSaidaRibandra, 2, 88},
    {"Ombrel", &ImprimeNotaSaidaOmbrel, 7, 148},
};

class DuasEstacoesUmTrabalho : private ArquivoCompartilhado,
                               public NotaSaidaHistoria,
                               public ::testing::WithParamInterface<MembroUmTrabalho> {
protected:
    DuasEstacoesUmTrabalho() : NotaSaidaHistoria(arquivo.open()) {}
    void SetUp() override {
        NotaSaidaHistoria::SetUp();
        baseB.adopt(outra.get());
    }
    QString registro(int seq) {
        return render(db.rows(QStringLiteral("SELECT NVL(N.SITUACAO, '-'), N.NOTA_SAIDA FROM ZELTA_MAT.NOTA_SAIDA N "
                                             " WHERE N.SEQUENCIAL_NOTA_SAIDA = :S"),
                              params({{QStringLiteral("S"), seq}})));
    }
    QString numeroNaPagina(int pagina) const {
        const MembroUmTrabalho& m = GetParam();
        return LayoutTest::linha(documento(), pagina, m.linhaNumero).mid(m.colunaNumero - 1, 6);
    }

    std::unique_ptr<db::oracompat::EmbeddedConnection> outra = arquivo.open(QStringLiteral("FATURAMENTO2"), 102);
    db::Database baseB{QStringLiteral("Estacao_B")};
    NumeracaoImpressao segunda{QStringLiteral("Estacao_B")};
};

TEST_P(DuasEstacoesUmTrabalho, AnInvoiceTheOtherClerkPrintedMeanwhileLeavesNoPageInTheSharedJob) {
    for (int seq : {1, 2, 3}) nota({seq, 0, 5, 901, 1});
    db.exec(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET NOTA_SAIDA = SEQUENCIAL_NOTA_SAIDA"));
    seleciona({1, 2, 3});
    janela->controla_formulario = 2;
    janela->numero_nota_inicial = 500;

    ASSERT_EQ(segunda.reserva(5), 1001);
    QString erro;
    QTimer::singleShot(NumeracaoImpressao::kMostraEsperaAposMs + 300, [&] {
        try {
            segunda.grava(5, 700, [&] {
                outra->execute(QStringLiteral("UPDATE ZELTA_MAT.NOTA_SAIDA SET SITUACAO = 'I', NOTA_SAIDA = 700 "
                                              " WHERE SEQUENCIAL_NOTA_SAIDA = 1"));
            });
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        }
    });
    dialogs.expectDialog(ui::DialogKind::Print, QString());
    dialogs
        .expectMatch(QStringLiteral("^A nota de saída 1 \\(sequencial 1\\) foi numerada por outro usuário[^\\n]*\\n\\n"
                                    "Impressas nesta estação:\\n"
                                    "- sequencial 2 com o número 500\\n"
                                    "- sequencial 3 com o número 501$"))
        .type(ui::mtWarning);
    executa(GetParam().layout);
    dialogs.verify();
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();

    ASSERT_EQ(servicos.raw.size(), 1u) << "one job";
    ASSERT_EQ(documento().pageCount(), 2) << "invoice 1 has its paper at the other station only";
    EXPECT_EQ(numeroNaPagina(1), QStringLiteral("000500"));
    EXPECT_EQ(numeroNaPagina(2), QStringLiteral("000501"));
    EXPECT_EQ(registro(1), QStringLiteral("I|700")) << "the other clerk's number stays";
    EXPECT_EQ(registro(2), QStringLiteral("I|500"));
    EXPECT_EQ(registro(3), QStringLiteral("I|501"));
    EXPECT_EQ(janela->numero_nota_inicial, 502) << "the refused invoice used no form";
}

INSTANTIATE_TEST_SUITE_P(Membros, DuasEstacoesUmTrabalho, ::testing::ValuesIn(kMembros),
                         [](const ::testing::TestParamInfo<MembroUmTrabalho>& info) {
                             return std::string(info.param.nome);
                         });

} // namespace
} // namespace zelta::test
