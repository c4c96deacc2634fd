#include "frame/Recusa.h"
#include "tests/frame/FrameFixture.h"

#include <QApplication>
#include <QLineEdit>

namespace zelta::test {
namespace {

using RecusaTest = FrameTest;

TEST_F(RecusaTest, ParaNaPrimeiraRecusaSemRodarAsSeguintes) {
    QStringList rodadas;
    const Verificacoes lista = {
        {"primeira",
         [&]() -> ResultadoVerificacao {
             rodadas << QStringLiteral("primeira");
             return std::nullopt;
         }},
        {"segunda",
         [&]() -> ResultadoVerificacao {
             rodadas << QStringLiteral("segunda");
             return Recusa{QStringLiteral("Falta o cliente!")};
         }},
        {"terceira",
         [&]() -> ResultadoVerificacao {
             rodadas << QStringLiteral("terceira");
             return Recusa{QStringLiteral("Falta a data!")};
         }},
    };
    const std::optional<RecusaEncontrada> achada = PrimeiraRecusa(lista);
    ASSERT_TRUE(achada.has_value());
    EXPECT_STREQ(achada->verificacao, "segunda");
    EXPECT_EQ(achada->recusa.texto, QStringLiteral("Falta o cliente!"));
    EXPECT_EQ(rodadas, (QStringList{QStringLiteral("primeira"), QStringLiteral("segunda")}));
    EXPECT_FALSE(PrimeiraRecusa({{"ok", [] { return ResultadoVerificacao(); }}}).has_value());
}

TEST_F(RecusaTest, MostraAMensagemPreparaEFocaOControle) {
    QWidget janela;
    auto* campo = new QLineEdit(&janela);
    auto* outro = new QLineEdit(&janela);
    campo->setEnabled(false);
    janela.show();
    outro->setFocus();
    bool preparado = false;
    dialogs.expect(QStringLiteral("Informe a série!")).type(ui::mtError);
    EXPECT_FALSE(AplicaVerificacoes({{"serie", [&]() -> ResultadoVerificacao {
                                          return Recusa{
                                              QStringLiteral("Informe a série!"), ui::mtError, campo, {}, [&] {
                                                  preparado = true;
                                                  campo->setEnabled(true);
                                              }};
                                      }}}));
    EXPECT_TRUE(preparado);
    EXPECT_EQ(janela.focusWidget(), campo);
    dialogs.verify();
}

TEST_F(RecusaTest, RecusaComTituloUsaACaixaERecusaSemTextoNaoMostraNada) {
    dialogs.expect(QStringLiteral("Limite ultrapassado!")).kind(ui::DialogKind::MessageBox);
    MostraRecusa(
        Recusa{QStringLiteral("Limite ultrapassado!"), ui::mtWarning, nullptr, QStringLiteral("Advertência"), {}});
    MostraRecusa(Recusa{});
    dialogs.verify();
    EXPECT_EQ(dialogs.shown().size(), 1);
}

} // namespace
} // namespace zelta::test
