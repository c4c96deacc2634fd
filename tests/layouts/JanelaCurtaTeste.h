#pragma once
// The certificate window set up for the short certificates and guides: a
// report of n product rows with weights and counts that are not round, the
// SIF list, the billing method, the selection's edible test and its lots.
#include "layouts/certificates/TF_CertificadoInspecao.h"
#include "tests/layouts/LayoutFixture.h"

#include <QString>

#include <memory>

namespace zelta::test {

class JanelaCurta : public LayoutTest {
protected:
    using Layout = void (*)(layouts::TF_CertificadoInspecao**);

    void SetUp() override;
    void TearDown() override;
    void metodoC(bool sim);
    // n rows: row i weighs 137.415 × i and counts 3.25 × i; the observation
    // and validity text of every row as given.
    void relatorio(int n, const QString& observacao = {}, const QString& validade = {}, int primeiraComValidade = 1);
    void sifs(int n);
    // Order 1 of plant 41 (SIF 2601) with one invoiced product of that
    // COMESTIVEL (none: no invoice), selected under key 0, with lots 1 (own
    // plant) and 2 (another plant).
    void selecao(const QVariant& comestivel);
    // The company's print parameters (IMPRIME_DADOS_CERTIFICADO, SOMA_FRETE_NOTA).
    void parametros(const QVariant& dados, const QVariant& frete);
    const print::Document& imprime(Layout layout);
    // "id|kind|number;..." of the lots.
    QString marcas();
    static QString celula(const print::Document& doc, int pagina, int l, int c, int n);
    // The page's picture in the layouts' artifacts.
    static void guarda(const print::Document& doc, int pagina, const QString& nome);
    // The column of the first cell of the line that holds the text (0: none).
    static int coluna(const print::Document& doc, int pagina, int l, const QString& texto);
    // The pages against the golden file (ZELTA_GRAVA_GOLDEN=1 writes it first).
    static void confere(const print::Document& doc, const QString& nome);

    std::unique_ptr<layouts::TF_CertificadoInspecao> f;
    // The name the sender, consignee, shipper and destination all carry in
    // `relatorio` (empty: the fixture's own).
    QString parte;
};

} // namespace zelta::test
