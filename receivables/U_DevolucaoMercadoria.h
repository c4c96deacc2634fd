#pragma once
#include <QString>

class QWidget;

namespace zelta {

// What the settlement reads of the goods return being processed: the
// customer, the company, whether the return is full, and the SQL text of the
// return's open titles. The text declares :EMPRESA, :LOCAL and :DATA_BASE and
// delivers the open-title columns of the settlement list; the settlement
// appends the customer and month conditions to it.
struct TF_DevolucaoMercadoria {
    int CodigoCliente = 0;
    int CodigoEmpresa = 0;
    bool DevolucaoIntegral = false;
    double SequencialPedido = 0;
    double IdDevolucaoPedido = 0;
    QString SqlTitulosAbertos;
};

// The return being processed, set by whoever holds the return (nullptr when none).
extern TF_DevolucaoMercadoria* F_DevolucaoMercadoria;

// The open titles of a return's customer in any of the user's companies: the
// settlement list's own statement, with a local company of 0 meaning any.
QString SqlTitulosAbertosDevolucao();

// The wizard's "&Baixa Título": opens the settlement in return mode on the
// return in F_DevolucaoMercadoria (every company, base date today, the
// return's customer fixed), modally, and releases it. Without a return it
// says so and opens nothing.
void B_BaixaTituloClick(QWidget* assistente);

} // namespace zelta
