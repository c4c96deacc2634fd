#include "platform/core/Exception.h"
#include "platform/print/DataPipeline.h"
#include "platform/print/Document.h"
#include "platform/print/ReportTemplate.h"

#include <gtest/gtest.h>

namespace zelta::print {
namespace {

// A load heading (one row) and its items (three rows, two groups).
struct Dados {
    TablePipeline romaneio{{QStringLiteral("NUMERO"), QStringLiteral("CLIENTE")}};
    TablePipeline itens{{QStringLiteral("GRUPO"), QStringLiteral("PRODUTO"), QStringLiteral("PESO")}};
    Dados() {
        romaneio.addRow({5001, QStringLiteral("Rede Carnes Nobres S.A.")});
        itens.addRow({QStringLiteral("BOVINO"), QStringLiteral("Picanha"), 120.5});
        itens.addRow({QStringLiteral("BOVINO"), QStringLiteral("Alcatra"), 80.25});
        itens.addRow({QStringLiteral("SUINO"), QStringLiteral("Lombo"), 42.0});
    }
    ReportTemplate::Pipelines mapa() const {
        return {{QStringLiteral("Romaneio"), &romaneio}, {QStringLiteral("ITENS"), &itens}};
    }
};

const char* const kModelo = R"(# Load items by group
report "Itens do Romaneio" margins 10 10 10 10
data itens
band title 30
label titulo 0 0 300 14 "Romaneio ""Pantanal""" bold size 12
field numero 0 16 100 12 ROMANEIO.NUMERO
field cliente 100 16 300 12 romaneio.CLIENTE
group GRUPO
band groupheader 14
field grupo 0 0 200 12 ITENS.GRUPO bold
band detail 12
field produto 10 0 200 12 ITENS.PRODUTO
field peso 220 0 80 12 ITENS.PESO right
band pagefooter 14
sysdata pagina 0 0 200 12 pagenumber "Página: "
line regua 0 13 500 13 width 1
)";

TEST(ReportTemplate, BandsItemsAndPipelinesFromTheText) {
    Dados dados;
    std::unique_ptr<Report> r = ReportTemplate::load(QString::fromUtf8(kModelo), dados.mapa());
    EXPECT_EQ(r->title, QStringLiteral("Itens do Romaneio"));
    EXPECT_EQ(r->data, &dados.itens);
    ASSERT_EQ(r->groups().size(), 1u);
    EXPECT_EQ(r->groups()[0]->field, QStringLiteral("GRUPO"));
    EXPECT_EQ(r->detail.height, 12);
    ASSERT_TRUE(r->detail.item(QStringLiteral("peso")));
    EXPECT_TRUE(r->detail.item(QStringLiteral("peso"))->alignment & Qt::AlignRight);
    EXPECT_TRUE(r->titleBand.item(QStringLiteral("titulo"))->font.bold());
    EXPECT_EQ(r->titleBand.item(QStringLiteral("titulo"))->text, QStringLiteral("Romaneio \"Pantanal\""));

    const Document doc = r->prepare();
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList textos = doc.pages().front().texts();
    for (const char* t : {"5001", "Rede Carnes Nobres S.A.", "BOVINO", "SUINO", "Picanha", "Alcatra", "Lombo", "Página: 1"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t << " in " << textos.join(u'|').toStdString();
    EXPECT_EQ(textos.count(QStringLiteral("BOVINO")), 1) << "one heading per group";
}

TEST(ReportTemplate, MistakesNameTheirLine) {
    Dados dados;
    const struct {
        const char* texto;
        const char* erro;
    } casos[] = {
        {"band detail 12\nfield x 0 0 10 10 PEDIDOS.NUMERO", "linha 2: dados desconhecidos: PEDIDOS"},
        {"label x 0 0 10 10 \"solto\"", "linha 1: item fora de uma banda"},
        {"band detail doze", "linha 1: número inválido: doze"},
        {"band rodape 12", "linha 1: banda desconhecida: rodape"},
        {"band detail 10\nlabel x 0 0 10 10 \"aberto", "linha 2: aspas sem fechamento"},
        {"band groupheader 10", "linha 1: banda de grupo sem grupo"},
        {"band detail 10\nfield x 0 0 10 10 NUMERO", "linha 2: campo sem dados: NUMERO (use DADOS.CAMPO)"},
        {"imprime tudo", "linha 1: comando desconhecido: imprime"},
    };
    for (const auto& c : casos) {
        try {
            ReportTemplate::load(QString::fromUtf8(c.texto), dados.mapa());
            ADD_FAILURE() << "no error for " << c.texto;
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Modelo de relatório, ") + QString::fromUtf8(c.erro));
        }
    }
}

} // namespace
} // namespace zelta::print
