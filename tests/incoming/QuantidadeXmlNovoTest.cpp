// The newer family's import refuses an item without quantity before its save
// opens a transaction: the clerk reads the refusal once, with nothing written
// and no other clerk's write waiting on a box.
#include "tests/incoming/ImportacaoXmlFixture.h"

#include "frame/U_ZELTA.h"
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "platform/core/Exception.h"
#include "tests/support/TestDatabase.h"

namespace zelta::test {
namespace {

using V310 = TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo;
QString s(const char* t) { return QString::fromUtf8(t); }

// Two clerks on one database file.
class QuantidadeXmlNovo : private ArquivoCompartilhado, public ImportacaoXmlTeste {
protected:
    QuantidadeXmlNovo() : ImportacaoXmlTeste(arquivo.open()) {}
    void SetUp() override {
        ImportacaoXmlTeste::SetUp();
        preparaGravacao();
    }
    // The 3.10 window (its checks told in boxes) on two rows of refined salt
    // (one item) and one of coarse salt, dated and categorised by the clerk.
    V310& abre() {
        janela_.reset();
        janela_ = std::make_unique<V310>();
        janela_->CodigoEmpresa = 10;
        janela_->UfEmpresa = s("MS");
        janela_->nEspecie = s("NFE");
        janela_->XMLDocument1 = nfeImportacao({itemSal(s("SR01"), s("2"), s("100.37")), itemSal(s("SR01"), s("1"), s("50.19")),
                                               itemSal(s("SG-25B"), s("5"), s("200.83"))},
                                              s("351.39"));
        janela_->ExecutaWS(s("NFE"));
        janela_->edt_Data->setDate(QDate(2026, 3, 10));
        janela_->FormShow(janela_.get());
        janela_->edt_DataEmi->setDate(QDate(2026, 3, 5));
        janela_->edt_CategoriaEntrada->setText(s("1101"));
        janela_->edt_CategoriaEntradaExit(janela_->edt_CategoriaEntrada);
        return *janela_;
    }
    // Notes and items written, "notes|items".
    QString escrito() {
        return db.value(s("SELECT (SELECT COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA) || '|' || "
                          "(SELECT COUNT(*) FROM ZELTA_MAT.ITEM_ENTRADA) FROM DUAL"))
            .toString();
    }
    std::unique_ptr<V310> janela_;
    std::unique_ptr<db::oracompat::EmbeddedConnection> outro = arquivo.open(s("COMPRAS2"), 102);
};

// The converted quantity of one row set, while the other clerk holds a write
// transaction across the click: an item whose first row has none is refused
// at once in one box, nothing written and no wait on the other's locks; a row
// after its item's first gives no quantity of its own, so the item is booked.
TEST_F(QuantidadeXmlNovo, AnItemWithoutQuantityIsRefusedBeforeTheSaveWrites) {
    const QString semQuantidade = s(" - Atenção! Existem itens sem quantidade informada!\r\nPara gravar o item é necessário que a "
                                    "quantidade esteja preenchida! Por Favor Verifique os itens!");
    const struct {
        const char* caso;
        int linha;
        QVariant quantidade;
        bool recusada;
    } casos[] = {
        {"the first row of an item of two at zero", 1, 0, true},
        {"the first row of an item of two left empty", 1, QVariant(), true},
        {"an item of one row at zero", 3, 0, true},
        {"the second row of an item at zero", 2, 0, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        const QString antes = escrito();
        V310& j = abre();
        j.RxMemoryData.setRecNo(c.linha);
        j.RxMemoryData.edit();
        j.RxMemoryData.fieldByName("QuantidadeConvertida").setValue(c.quantidade);
        j.RxMemoryData.post();
        if (!c.recusada) {
            dialogs.expect(sucesso(j));
            j.B_GravaClick(nullptr);
            dialogs.verify();
            EXPECT_NE(escrito(), antes);
            continue;
        }
        outro->startTransaction();
        db::Params nada;
        outro->execute(s("UPDATE ZELTA_MAT.CATEGORIA_NOTA_ENTRADA SET DEVOLUCAO = DEVOLUCAO WHERE CODIGO_CATEGORIA = 1101"), nada);
        dialogs.expect(semQuantidade).kind(ui::DialogKind::MessageBox);
        // Told once: the save ends silently after the box.
        EXPECT_THROW(j.B_GravaClick(nullptr), Abort);
        outro->commit();
        dialogs.verify();
        EXPECT_EQ(escrito(), antes);
        // The cursor stands on the row to mend.
        EXPECT_EQ(j.RxMemoryData.recNo(), c.linha);
    }
}

} // namespace
} // namespace zelta::test
