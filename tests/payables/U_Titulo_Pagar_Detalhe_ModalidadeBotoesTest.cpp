// Every speed button of the payment-mode window, clicked as the clerk would:
// each has its own work (a search, the bank registry, a clear), none answers
// that the operation is not there yet. Every control the bank rules ask for
// is named once, in the names table, and is on the window.
#include "platform/core/Exception.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ToolBar.h"
#include "tests/payables/ModalidadeNovoModoFixture.h"

namespace zelta::test {
namespace {

// Takes every modal form and message of one click without showing it: the
// forms are cancelled, the messages get the answer that commits to nothing.
class Registro : public ui::ModalRunner, public ui::DialogProvider {
public:
    Registro() : runner_(ui::ModalRunner::install(this)), dialogs_(ui::Dialogs::setProvider(this)) {}
    ~Registro() override {
        ui::ModalRunner::install(runner_);
        ui::Dialogs::setProvider(dialogs_);
    }
    Registro(const Registro&) = delete;
    Registro& operator=(const Registro&) = delete;

    int run(QDialog& d) override {
        formularios << d.objectName();
        return ui::mrCancel;
    }
    ui::DialogAnswer show(const ui::DialogRequest& r) override {
        mensagens << r.text;
        return ui::safestAnswer(r);
    }
    QStringList formularios, mensagens;

private:
    ui::ModalRunner* runner_;
    ui::DialogProvider* dialogs_;
};

class ModalidadeBotoesTest : public ModalidadeNovoModoTest {};

TEST_F(ModalidadeBotoesTest, EverySpeedButtonDoesItsOwnWork) {
    const QString indisponivel = QStringLiteral("Esta operação ainda não está disponível.");
    novoModo(1, [&](Janela& j, db::DataSet&) {
        const QList<ui::SpeedButton*> botoes = j.findChildren<ui::SpeedButton*>();
        ASSERT_GT(botoes.size(), 40);
        for (ui::SpeedButton* b : botoes) {
            const std::string nome = b->objectName().toStdString();
            SCOPED_TRACE(nome);
            EXPECT_TRUE(ui::hasEvent(b, QStringLiteral("OnClick")));
            Registro r;
            ui::performClick(b);
            EXPECT_FALSE(r.mensagens.contains(indisponivel));
        }
    });
}

// A name made twice leaves one of its controls out of every rule's reach.
TEST_F(ModalidadeBotoesTest, EveryNamedControlIsMadeOnce) {
    novoModo(1, [&](Janela& j, db::DataSet&) {
        QHash<QString, int> vezes;
        for (QWidget* w : j.findChildren<QWidget*>())
            if (!w->objectName().isEmpty()) ++vezes[w->objectName()];
        QStringList repetidos, faltam;
        for (const QString& n : Janela::NomesControles()) {
            if (vezes.value(n) > 1) repetidos << n;
            if (!j.Controle(n)) faltam << n;
        }
        repetidos.removeDuplicates();
        EXPECT_TRUE(repetidos.isEmpty()) << repetidos.join(u' ').toStdString();
        EXPECT_TRUE(faltam.isEmpty()) << faltam.join(u' ').toStdString();
    });
}

// The rules of every paying bank, for every modality code, ask only for
// controls of the names table (any other name throws), and so only for
// controls the window makes.
TEST_F(ModalidadeBotoesTest, EveryBankRuleAsksOnlyForNamedControls) {
    const struct {
        int banco;
        bool cnab240;
    } bancos[] = {{1, true},   {33, true},  {41, true},  {237, true}, {237, false}, {341, true}, {356, true},
                  {399, true}, {409, true}, {422, true}, {637, true}, {745, true},  {756, true}};
    QStringList codigos;
    for (int c = 0; c <= 99; ++c) codigos << QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0'));
    codigos << QStringLiteral("073");
    for (const auto& b : bancos) {
        SCOPED_TRACE(b.banco);
        novoModo(
            b.banco,
            [&](Janela& j, db::DataSet& m) {
                for (const QString& c : codigos) {
                    m.fieldByName("MODALIDADE_PAGAMENTO").setAsString(c);
                    Registro r;
                    try {
                        j.ControlaAbasPorBanco();
                    } catch (const Exception& e) {
                        ADD_FAILURE() << c.toStdString() << ": " << e.message().toStdString();
                    } catch (...) {
                        ADD_FAILURE() << c.toStdString() << ": the rules stopped";
                    }
                }
            },
            b.cnab240);
    }
}

} // namespace
} // namespace zelta::test
