// The earlier family's import refuses an item without quantity before its
// save opens a transaction: the clerk reads the refusal with nothing written
// and nothing held.
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "tests/legacy-incoming/DadosXmlAnteriorFixture.h"
#include "tests/support/DemoRows.h"

namespace zelta::test {
namespace {

using Form = TF_Nota_Entrada_DE_PARA_Produtos_V3;

// Two clerks on one database file.
class QuantidadeXmlAnterior : private ArquivoCompartilhado, public GravacaoXmlAnteriorFixture {
protected:
    QuantidadeXmlAnterior() : GravacaoXmlAnteriorFixture(ArquivoCompartilhado::arquivo.open()) {}
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro =
        ArquivoCompartilhado::arquivo.open(QStringLiteral("COMPRAS2"), 102);
};

// The branch's NF-e 4.00 through "Dados XML", its row completed as the clerk
// does, then its converted quantity set, while the other clerk holds a write
// transaction across the click: none is refused at once, nothing written, no
// success and no wait on the other's locks; a quantity given is booked once
// the other commits.
TEST_F(QuantidadeXmlAnterior, AnItemWithoutQuantityIsRefusedBeforeTheSaveWrites) {
    const QString semQuantidade =
        QStringLiteral("Atenção! Existem itens sem quantidade informada!\r\nPara gravar o item é necessário que a "
                       "quantidade esteja preenchida! Por Favor Verifique os itens!");
    const struct {
        const char* caso;
        QVariant quantidade;
        bool recusada;
    } casos[] = {
        {"no converted quantity", 0, true},
        {"a converted quantity left empty", QVariant(), true},
        {"a converted quantity", 103.975, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString antes = notasEItens();
        dados->RGPTIPO->setItemIndex(0);
        Form f(dados.get(), kGeracaoV3);
        f.XMLDocument1 = documentoDemo(kChaveNFe400);
        f.ExecutaWS();
        runner.expectForm<Form>([&](Form& shown) {
            shown.edt_CategoriaEntrada->setText(QStringLiteral("1101"));
            shown.edt_CategoriaEntradaExit(shown.edt_CategoriaEntrada);
            db::MemDataset& r = shown.RxMemoryData;
            for (r.first(); !r.eof(); r.next()) {
                r.edit();
                for (const auto& [campo, v] : {std::pair{"CofinsPara", "50"}, {"IpiPara", "003"}, {"IcmsPara", "000"}})
                    if (r.fieldByName(campo).asString().isEmpty())
                        r.fieldByName(campo).setAsString(QString::fromLatin1(v));
                r.fieldByName("QuantidadeConvertida").setValue(c.quantidade);
                r.post();
            }
            shown.edt_Data->setDate(QDate::currentDate());
            if (c.recusada) {
                outro->startTransaction();
                db::Params nada;
                outro->execute(QStringLiteral("UPDATE ZELTA_FIS.SITUACAO_TRIBUTARIA SET CODIGO_TIPO_TRIBUTACAO = 1 "
                                              "WHERE CODIGO_SITUACAO_TRIBUTARIA = '000'"),
                               nada);
                dialogs.expect(semQuantidade).kind(ui::DialogKind::MessageBox);
                EXPECT_THROW(shown.B_GravaClick(shown.B_Grava), Abort);
                outro->commit();
                dialogs.verify();
                EXPECT_EQ(notasEItens(), antes);
            } else {
                dialogs.expect(QStringLiteral("Dados Importados com sucesso."));
                shown.B_GravaClick(shown.B_Grava);
                dialogs.verify();
                EXPECT_NE(notasEItens(), antes);
            }
            shown.close();
        });
        f.showModal();
        runner.verify();
    }
}

} // namespace
} // namespace zelta::test
