#pragma once
// The import window over hand-made documents of the demo suppliers: Salinas
// Pantanal's NF-e (supplier 11101) and Transportes Rota do Pantanal's CT-e
// (supplier 11104), loaded as the list's import by key does it.
#include "tests/incoming/NotaEntradaFixture.h"

#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "tests/incoming/OrigemXmlTeste.h"
#include "tests/netdoubles/ComponentesEntradaDouble.h"

#include <memory>

namespace zelta::test {

// One NF-e item: code, description, CFOP, unit, quantity, value, discount and
// the ICMS/IPI/PIS/COFINS groups (empty for none).
struct ItemNFe {
    QString codigo, descricao, cfop = QStringLiteral("5102"), unidade = QStringLiteral("UN"), quantidade = QStringLiteral("1.0000"),
                                    valor, desconto, icms = QStringLiteral("<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>0.00</vBC><pICMS>0.00</pICMS><vICMS>0.00</vICMS></ICMS00>"), ipi,
                                    pis, cofins, frete;
};

// The key of Salinas Pantanal's NF-e of that number (its check digit right).
QString chaveImportacao(const QString& numero);

// An NF-e of Salinas Pantanal with those items and that total, under that key.
QString nfeImportacao(const QList<ItemNFe>& itens, const QString& vNF, const QString& cobr = QString(),
                      const QString& numero = QStringLiteral("48215"));
// A CT-e of Transportes Rota do Pantanal of 1000.00 with that cobr content.
QString cteImportacao(const QString& cobr, const QString& docs = QString());

class ImportacaoXmlTeste : public NotaEntradaTest {
protected:
    // On its own database, or on the first clerk's session of a shared file.
    using NotaEntradaTest::NotaEntradaTest;
    void SetUp() override;
    using Janela = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
    // Loaded as the list's import by key does it; `mostra` shows the window, whose showing loads it.
    Janela& carrega(const QString& xml, const QString& especie, bool mostra = false);
    // The clerk types the entry date and the category and leaves the editor.
    void categoria(Janela& j, int codigo, const QDate& entrada = QDate(2026, 3, 10));
    // The materials, warehouse, units, supplier codes and mappings under which
    // Salinas Pantanal's refined (SR01) and coarse (SG-25B) salt save through category 1101.
    void preparaGravacao();
    // A salt item of that NF-e in kg, with PIS and COFINS groups.
    static ItemNFe itemSal(const QString& codigo, const QString& quantidade, const QString& valor,
                           const QString& frete = QString());
    // The success message of a save that went through, for that window's document.
    static QString sucesso(const Janela& j);
    // The save of a document that goes through, its success message expected.
    void grava(Janela& j);
    std::unique_ptr<Janela> janela_;
    // The tax authority as the recipient's manifestation reaches it (135 unless scripted).
    std::unique_ptr<netdoubles::ComponentesEntradaDouble> sefaz;
};

} // namespace zelta::test
