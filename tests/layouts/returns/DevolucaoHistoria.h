#pragma once
// The customer returns the return-invoice forms are tested on: returns of the
// Ravelo (4), Tavesso (5) and Corumbá (7) plants, each recorded by an
// incoming invoice and referring to outgoing invoices of a domestic (7301) or
// foreign (7302) customer, with a carrier, items and tax sums whose values
// are not round. The layouts run from the host's return window.
#include "host/TF_Devolucao_Nota_Saida.h"
#include "tests/layouts/LayoutFixture.h"

#include <QDate>

#include <memory>

namespace zelta::test {

class DevolucaoTest : public LayoutTest {
protected:
    using LayoutTest::LayoutTest;
    void SetUp() override;
    void TearDown() override;

    // An outgoing invoice of the company to customer `cliente`.
    void notaSaida(int seq, int empresa, int numero, const QDate& emissao = QDate(2026, 11, 23), int cliente = 7301);
    // A return and its incoming invoice (number `numero`, sequential id + 500000).
    void devolucao(int id, int empresa, double numero, const char* situacao = "A", int cliente = 7301);
    void observacoes(int id, const QString& texto);
    // The return refers to that outgoing invoice; answers the reference's id.
    int referencia(int id, int notaSaida);
    // Product `produto` (code 1000 + produto) whose ICMS group item carries `observacao`.
    void produto(int produto, const QString& descricao, const char* unidade = "KG", const QString& observacao = {});
    // A returned item of the reference's outgoing invoice.
    void item(int dcn, int seqItem, int produto, double quantidade, double peso, double unitario);
    // `n` products "CORTE nn" (1.25 kg at 8,2960), each returned once under the reference.
    void itens(int dcn, int n);
    // Every returned item and its product gone (a table's next case).
    void limpaItens();
    void desconto(int notaSaida, const char* tipo, double percentual, double valor);
    void selecao(std::initializer_list<int> devolucoes);
    void sequencia(int empresa, double ultima);
    QString situacao(int id);
    QVariant numeroGravado(int id);
    double sequenciaEmpresa(int empresa);

    // The host's return window, with `corrente` the current return and the
    // layouts run straight by their export names.
    host::TF_Devolucao_Nota_Saida& janela(int corrente = 0);
    print::RDprint& impressora() { return janela().RDprint1; }
    const print::Document& documento() { return impressora().documento(); }
    // The grid text of one page's line from `coluna` (from 1), `n` characters.
    QString texto(int pagina, int linha, int coluna, int n = -1);

    std::unique_ptr<host::TF_Devolucao_Nota_Saida> janela_;
};

// The layouts by their export names, as the host's library finds them.
void ExecutaExportacaoDevolucao(const QString& nome, QObject* owner, print::RDprint* impressora);
QStringList ExportacoesDevolucao();

} // namespace zelta::test
