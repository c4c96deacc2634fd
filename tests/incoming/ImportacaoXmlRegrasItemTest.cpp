// The import refuses an item the detail would refuse on what the supplier's
// document says of it (a discount above the goods, a negative value), before
// anything is asked or written; the entry taxes stay for the detail.
#include "tests/incoming/ImportacaoXmlFixture.h"

#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"

#include <QRegularExpression>

#include <functional>

namespace zelta::test {
namespace {

class RegrasItemImportacao : public ImportacaoXmlTeste {
protected:
    void SetUp() override {
        ImportacaoXmlTeste::SetUp();
        preparaGravacao();
    }
    // Notes and items written, "notes|items".
    QString escrito() {
        return db::Query::scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA) || '|' || "
                                                "(SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA) FROM DUAL"))
            .toString();
    }
};

const QString kCustoNegativo = QStringLiteral(
    "O Custo Médio Unitário não pode ficar negativo!  Por favor, verifique se o o valor de desconto do item não está "
    "maior que o Total de Produtos/Serviços!");

// Through the import by key (the list's, "Dados XML"'s and the partner's windows
// save through the same routine): each case refused with the detail's words,
// once, nothing written and no success; the boundary booked.
TEST_F(RegrasItemImportacao, AnItemTheDetailWouldRefuseIsNotImported) {
    struct Caso {
        const char* nome;
        QList<ItemNFe> itens;
        const char* vNF;
        // A value of the first row as the clerk left it in the grid (none: the document's).
        const char* campo;
        QVariant valor;
        QString mensagem; // empty: booked
    };
    ItemNFe descontoAcima = itemSal(QStringLiteral("SR01"), QStringLiteral("10.0000"), QStringLiteral("100.00"));
    descontoAcima.desconto = QStringLiteral("100.01");
    ItemNFe descontoIgual = descontoAcima;
    descontoIgual.desconto = QStringLiteral("100.00");
    const ItemNFe grosso = itemSal(QStringLiteral("SG-25B"), QStringLiteral("5.0000"), QStringLiteral("37.19"));
    const Caso casos[] = {
        {"a discount above the goods of the second item", {grosso, descontoAcima}, "37.18", nullptr, {}, kCustoNegativo},
        {"a negative IPI left in the grid", {grosso}, "37.19", "ValorIPI", -12.34,
         QStringLiteral("Atenção! O campo Valor do IPI não pode ser negativo. Valor informado: -12,34. Por favor "
                        "verifique!")},
        {"a negative unit price left in the grid", {grosso}, "37.19", "ProdutoUnitario", -7.438,
         QStringLiteral("Atenção! O campo Valor Unitário não pode ser negativo. Valor informado: -7,438. Por favor "
                        "verifique!")},
        {"a discount as large as the goods", {grosso, descontoIgual}, "37.19", nullptr, {}, QString()},
    };
    int numero = 48300;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString antes = escrito();
        Janela& j = carrega(nfeImportacao(c.itens, QString::fromLatin1(c.vNF), QString(), QString::number(++numero)),
                            QStringLiteral("NFE"));
        j.edt_DataEmi->setDate(QDate(2026, 3, 5));
        categoria(j, 1101);
        if (c.campo) {
            j.RxMemoryData.first();
            j.RxMemoryData.edit();
            j.RxMemoryData.fieldByName(c.campo).setValue(c.valor);
            j.RxMemoryData.post();
        }
        if (c.mensagem.isEmpty()) {
            grava(j);
            EXPECT_NE(escrito(), antes);
            continue;
        }
        dialogs.expect(c.mensagem);
        EXPECT_THROW(j.B_GravaClick(nullptr), Abort);
        dialogs.verify();
        EXPECT_EQ(escrito(), antes);
        EXPECT_FALSE(j.notaGravada);
    }
}

// Unattended (the partner's CT-e batch), the refusal is the error its caller records.
TEST_F(RegrasItemImportacao, UnattendedTheRefusalIsRaisedAndNothingIsWritten) {
    ItemNFe item = itemSal(QStringLiteral("SR01"), QStringLiteral("10.0000"), QStringLiteral("100.00"));
    item.desconto = QStringLiteral("100.01");
    const QString antes = escrito();
    Janela& j = carrega(nfeImportacao({item, itemSal(QStringLiteral("SG-25B"), QStringLiteral("5.0000"),
                                                     QStringLiteral("37.19"))},
                                      QStringLiteral("37.18")),
                        QStringLiteral("NFE"));
    j.edt_DataEmi->setDate(QDate(2026, 3, 5));
    categoria(j, 1101);
    ImportacaoEmLote = true;
    QString erro;
    try {
        j.B_GravaClick(nullptr);
    } catch (const Abort&) {
        erro = QStringLiteral("<silent>");
    } catch (const Exception& e) {
        erro = e.message();
    }
    ImportacaoEmLote = false;
    EXPECT_EQ(erro, kCustoNegativo);
    EXPECT_EQ(escrito(), antes);
}

// "Dados XML" to the 3.10 window: the same rule, told as that window tells its
// refusals (after the document's number), and nothing written.
TEST_F(RegrasItemImportacao, TheWindowOfTheEarlierLayoutRefusesTheSameItem) {
    ItemNFe item = itemSal(QStringLiteral("SR01"), QStringLiteral("2.0000"), QStringLiteral("100.00"));
    item.desconto = QStringLiteral("100.01");
    const QString antes = escrito();
    TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo j;
    j.CodigoEmpresa = 10;
    j.UfEmpresa = QStringLiteral("MS");
    j.nEspecie = QStringLiteral("NFE");
    j.XMLDocument1 = nfeImportacao({item, itemSal(QStringLiteral("SG-25B"), QStringLiteral("5.0000"),
                                                  QStringLiteral("37.19"))},
                                   QStringLiteral("37.18"));
    j.ExecutaWS(j.nEspecie);
    j.edt_Data->setDate(QDate(2026, 3, 10));
    j.FormShow(&j);
    j.edt_DataEmi->setDate(QDate(2026, 3, 5));
    j.edt_CategoriaEntrada->setText(QStringLiteral("1101"));
    j.edt_CategoriaEntradaExit(j.edt_CategoriaEntrada);
    dialogs.expectMatch(QStringLiteral(" - ") + QRegularExpression::escape(kCustoNegativo) + u'$');
    EXPECT_THROW(j.B_GravaClick(nullptr), Abort);
    dialogs.verify();
    EXPECT_EQ(escrito(), antes);
}

} // namespace
} // namespace zelta::test
