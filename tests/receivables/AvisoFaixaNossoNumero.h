#pragma once
// The nosso-número range dialog as a clerk meets it: read, then "&Ok".
#include "tests/uisupport/Clerk.h"
#include "tests/uisupport/TestModalRunner.h"

#include <QDialog>
#include <QLabel>
#include <QStringList>

namespace zelta::test {

// The next modal form must be the range dialog; its message joins `textos`.
inline void esperaAvisoFaixa(TestModalRunner& runner, QStringList& textos) {
    runner.expect(QStringLiteral("F_MensagemNossoNumero"), [&textos](QDialog& janela) {
        if (auto* mensagem = janela.findChild<QLabel*>(QStringLiteral("lblMensagem"))) textos << mensagem->text();
        click(janela, QStringLiteral("btnOk"));
    });
}

} // namespace zelta::test
