// The earlier family's import refuses an item the detail would refuse on what
// the supplier's document says of it, before anything is asked or written.
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "tests/legacy-incoming/DadosXmlAnteriorFixture.h"
#include "tests/support/DemoRows.h"

namespace zelta::test {
namespace {

using Form = TF_Nota_Entrada_DE_PARA_Produtos_V3;

class RegrasItemXmlAnterior : public GravacaoXmlAnteriorFixture {
protected:
    using GravacaoXmlAnteriorFixture::GravacaoXmlAnteriorFixture;
};

// The branch's NF-e 4.00 (one item of 3.703,70) through "Dados XML" with its
// row as the clerk leaves it: each case refused with the detail's words,
// once, nothing written and no success; the boundary booked.
TEST_F(RegrasItemXmlAnterior, AnItemTheDetailWouldRefuseIsNotImported) {
    const struct {
        const char* caso;
        const char* campo;
        QVariant valor;
        QString mensagem; // empty: booked
    } casos[] = {
        {"a discount above the goods", "DescontoItem", 3703.71,
         QStringLiteral("O Custo Médio Unitário não pode ficar negativo!  Por favor, verifique se o o valor de desconto "
                        "do item não está maior que o Total de Produtos/Serviços!")},
        {"a negative quantity", "ProdutoQtde", -104,
         QStringLiteral("Atenção! O campo Quantidade não pode ser negativo. Valor informado: -104. Por favor "
                        "verifique!")},
        {"a discount as large as the goods", "DescontoItem", 3703.70, QString()},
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
                if (r.fieldByName("QuantidadeConvertida").asDecimal() == 0)
                    r.fieldByName("QuantidadeConvertida").setValue(r.fieldByName("ProdutoQtde").value());
                r.post();
            }
            r.first();
            r.edit();
            r.fieldByName(c.campo).setValue(c.valor);
            r.post();
            shown.edt_Data->setDate(QDate::currentDate());
            if (c.mensagem.isEmpty()) {
                dialogs.expect(QStringLiteral("Dados Importados com sucesso."));
                shown.B_GravaClick(shown.B_Grava);
                dialogs.verify();
                EXPECT_NE(notasEItens(), antes);
            } else {
                dialogs.expect(c.mensagem);
                EXPECT_THROW(shown.B_GravaClick(shown.B_Grava), Abort);
                dialogs.verify();
                EXPECT_EQ(notasEItens(), antes);
            }
            shown.close();
        });
        f.showModal();
        runner.verify();
    }
}

} // namespace
} // namespace zelta::test
