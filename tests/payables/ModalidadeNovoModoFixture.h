#pragma once
// A new payment mode of a demo title opened in the payment-mode window on the
// tab of a paying bank, for tests that act on the window's fields.
#include "frame/U_ZELTA.h"
#include "payables/paymentmode/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/ui/PageControl.h"
#include "tests/payables/TitulosPagarFixture.h"
#include "tests/support/DemoRows.h"
#include "tests/uisupport/Clerk.h"

#include <QCheckBox>
#include <QComboBox>

#include <functional>

namespace zelta::test {

using Janela = TF_Titulo_Pagar_Detalhe_Modalidade;

class ModalidadeNovoModoTest : public TitulosPagarTest {
protected:
    void SetUp() override {
        TitulosPagarTest::SetUp();
        carregaDemo(db, {"56_bancos.sql", "59_modalidades_pagamento.sql"});
    }

    // A new mode of title 13002 (supplier Boa Vista, account at Banco do
    // Brasil) on the tab of `banco`; the window is closed without saving.
    void novoModo(int banco, const std::function<void(Janela&, db::DataSet&)>& acao, bool cnab240 = true) {
        abre();
        lista->CheckBox3->setChecked(true);
        lista->B_PesquisaClick();
        posiciona(13002);
        runner.expectForm<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe& d) {
            d.PageControl1->setCurrentIndex(d.PageControl1->indexOf(d.TabSheet4));
            runner.expectForm<Janela>([&](Janela& j) {
                db::DataSet& m = *j.MainTable;
                m.fieldByName("CODIGO_BANCO_MODALIDADE").setAsInteger(banco);
                j.leiaute_pagfor = cnab240 ? QStringLiteral("CNAB 240") : QStringLiteral("PAGFOR");
                j.MostraTabBanco();
                acao(j, m);
                if (j.isVisible()) {
                    m.cancel();
                    click(j, QStringLiteral("B_Sair"));
                }
            });
            d.SpeedButton1->click();
            if ((d.MainTable->updatesPending() || RegistroAlterado(d.MainTable)) && !d.RegistroComoEntregue())
                dialogs.expect(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mrNo);
            click(d, QStringLiteral("B_Sair"));
        });
        click(*lista, QStringLiteral("B_Altera"));
        runner.verify();
    }
    // Picks an item of a combo with the mouse.
    static void escolhe(Janela& j, const char* combo, const QString& texto) {
        auto* c = j.Controle<QComboBox>(QString::fromLatin1(combo));
        ASSERT_NE(c, nullptr) << combo;
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
        Q_EMIT c->activated(i);
    }
    static QString valores(db::DataSet& m, const char* colunas) {
        QStringList l;
        for (const QString& c : QString::fromLatin1(colunas).split(u' ')) l << m.fieldByName(c).asString();
        return l.join(u'|');
    }
    static void preenche(db::DataSet& m, const char* pares) {
        for (const QString& p : QString::fromLatin1(pares).split(u' ', Qt::SkipEmptyParts)) {
            const qsizetype i = p.indexOf(u'=');
            m.fieldByName(p.left(i)).setAsString(p.mid(i + 1));
        }
    }
};

} // namespace zelta::test
