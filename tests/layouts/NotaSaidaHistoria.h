#pragma once
// One small story the outgoing-invoice layouts print from: plant 5 (FRIG) and
// company 6, a domestic customer in SP and a foreign one, products with NCM
// codes and ICMS groups, a fiscal price list, ports per billing type, and a
// billed-invoices window over load 77. Invoices are made per test.
#include "billing/U_Nota_Faturada.h"
#include "tests/layouts/LayoutFixture.h"

#include <memory>

namespace zelta::test {

class NotaSaidaHistoria : public LayoutTest {
protected:
    using LayoutTest::LayoutTest;
    void SetUp() override;
    void TearDown() override;

    // An invoice of the load with `itens` product rows (products 1..9 in turn,
    // 10 kg at 20.00 each) and an order of the same id. Answers its id.
    struct Nota {
        int seq;
        int numero;
        int empresa = 5;
        int cliente = 901;
        int itens = 1;
        QString situacao = {};
    };
    int nota(const Nota& n);
    // Invoices of the selection under key 0 of ZELTA.CLAUSULA_IN.
    void seleciona(std::initializer_list<int> seqs);
    // Runs a layout as the window's print command does (selection already made).
    void executa(LayoutNotaSaidaFn layout);
    // The document the window's main component made last.
    const print::Document& documento() const { return janela->RDprint.documento(); }
    QString estado(int seq);
    // The page's text and fonts as the golden files hold them; on a difference
    // the page made is kept beside the test program for review.
    void confereGolden(const QString& nome);

    std::unique_ptr<TF_Nota_Faturada> janela;
};

} // namespace zelta::test
