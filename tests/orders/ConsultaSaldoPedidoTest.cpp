// The order browser's stock query: what of each product is still free for
// sale on the browser's day, by the region or the team it searches by, and
// its report.
#include "tests/orders/PedidosFixture.h"

#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoConsultaSaldo.h"
#include "platform/print/PreviewWindow.h"
#include "platform/ui/Guard.h"
#include "tests/uisupport/Clerk.h"

#include <QDate>
#include <QDialog>

namespace zelta::test {

class ConsultaSaldoPedidoTest : public PedidosTest {
protected:
    void SetUp() override {
        PedidosTest::SetUp();
        carregaDemo(db, QStringLiteral("65_pedido_disponibilidade.sql"));
    }
    // The browser searching `campo` for `texto`, its day today, and the query's rows as it opens.
    QString linhas(const char* filtro, const QString& campo, const QString& texto) {
        db.exec(
            QStringLiteral("UPDATE ZELTA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = '%1' WHERE CODIGO_EMPRESA = 10")
                .arg(QString::fromLatin1(filtro)));
        if (navegador) navegador->free();
        abreNavegador();
        navegador->ComboCampo->setCurrentText(campo);
        navegador->Word_Search->setText(texto);
        navegador->Data->setDate(QDate::currentDate());
        QString resultado = QStringLiteral("<não aberta>");
        runner.expectForm<TF_DigitacaoPedidoConsultaSaldo>([&](TF_DigitacaoPedidoConsultaSaldo& s) {
            EXPECT_EQ(s.caption(), QStringLiteral("Consulta Saldo Estoque"));
            db::Query* q = s.Q_ConsultaEstoqueR.active()   ? &s.Q_ConsultaEstoqueR
                           : s.Q_ConsultaEstoqueE.active() ? &s.Q_ConsultaEstoqueE
                                                           : nullptr;
            if (q) {
                QStringList r;
                for (int i = 0; i < q->rowCount(); ++i)
                    r << q->atRow(i, [&] {
                        return QStringList({q->fieldByName("DESCRICAO_PRODUTO").asString(),
                                            q->fieldByName("ESTOQUE").displayText(),
                                            q->fieldByName("VENDIDOS").displayText(),
                                            q->fieldByName("DISPONIVEL").displayText()})
                            .join(u'|');
                    });
                resultado = r.join(u'\n');
            }
            if (q && q->rowCount() > 1) {
                EXPECT_TRUE(salvaArtefato(s, QStringLiteral("pedido_consulta_saldo.png")));
            }
            ui::performClick(s.B_Sair);
        });
        ui::performClick(navegador->B_Estoque);
        runner.verify();
        return resultado;
    }
};

// Region 1 sold more picanha than it was given (a negative balance); the ribs,
// allotted nothing at first, are left out even though they were reallocated.
// The team query reads team 12 by its code. Without a region or team in the
// search, or with another filter mode, nothing is listed.
TEST_F(ConsultaSaldoPedidoTest, SaldoPorRegiaoOuEquipe) {
    struct Caso {
        const char* nome;
        const char* filtro;
        const char* campo;
        const char* texto;
        const char* linhas;
    };
    const Caso casos[] = {
        {"região 1", "R", "Região de Venda", "1",
         "010010-Traseiro bovino com osso|1.370,750|987,375|383,375\n"
         "020031-Picanha bovina resfriada|300,750|312,125|-11,375"},
        {"região 2", "R", "Região de Venda", "2", "010010-Traseiro bovino com osso|640,125|12,500|627,625"},
        {"sem região na pesquisa", "R", "Número Pedido", "1", ""},
        {"equipe 12", "E", "Equipe de Venda", "12", "020045-Costela bovina em tiras|439,875|101,250|338,625"},
        {"outro modo", "C", "Região de Venda", "1", "<não aberta>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(linhas(c.filtro, QString::fromUtf8(c.campo), QString::fromLatin1(c.texto)),
                  QString::fromUtf8(c.linhas));
    }
}

// The report of the region mode: its title, the region and the day from the
// first row, one line a product on grey and white in turn, and the footer.
TEST_F(ConsultaSaldoPedidoTest, RelatorioDaRegiao) {
    db.exec("UPDATE ZELTA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'R' WHERE CODIGO_EMPRESA = 10");
    abreNavegador();
    navegador->ComboCampo->setCurrentText(QStringLiteral("Região de Venda"));
    navegador->Word_Search->setText(QStringLiteral("1"));
    navegador->Data->setDate(QDate::currentDate());
    QStringList textos;
    QList<QColor> faixas;
    runner.expectForm<TF_DigitacaoPedidoConsultaSaldo>([&](TF_DigitacaoPedidoConsultaSaldo& s) {
        runner.expect(QStringLiteral("F_Preview"), [&](QDialog& d) {
            for (const print::Page& p : dynamic_cast<print::PreviewWindow&>(d).document().pages()) {
                textos << p.texts();
                for (const print::Item* i : p.findByName(QStringLiteral("ppShapeFaixa"))) faixas << i->fill;
            }
            d.close();
        });
        ui::performClick(s.SpeedButton1);
        ui::performClick(s.B_Sair);
    });
    ui::performClick(navegador->B_Estoque);
    runner.verify();
    for (const QString& t :
         {QStringLiteral("Saldo Estoque"), QStringLiteral("Região de Venda:"),
          QStringLiteral("001 - Campo Grande e Região"), QStringLiteral("Data:"),
          QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("Produto"),
          QStringLiteral("Saldo para Venda"), QStringLiteral("020031-Picanha bovina resfriada"),
          QStringLiteral("-11,375"), QStringLiteral("Zelta - Sistemas Corporativos - RB"), QStringLiteral("Pag.: 1")})
        EXPECT_TRUE(textos.contains(t)) << t.toStdString();
    EXPECT_TRUE(textos.filter(QStringLiteral("Usuário: ")).size() == 1);
    EXPECT_EQ(faixas, QList<QColor>({QColor(219, 219, 219), QColor(Qt::white)}));
}

} // namespace zelta::test
