/*
 * Gives callers the shared search dialog, creating it through Application on the first call,
 * reusing it afterwards, and raising an exception if none can be had.
 */
#include "invoices/PesquisaDevolucao.h"

#include "frame/LibraryFrame.h"
#include "platform/core/Exception.h"
#include "platform/ui/Application.h"

namespace zelta {

TF_PesquisaGlobal2& PesquisaDevolucao() {
    if (!F_PesquisaGlobal2 && Application) F_PesquisaGlobal2 = Application->createForm<TF_PesquisaGlobal2>();
    if (!F_PesquisaGlobal2) throw Exception(QStringLiteral("Pesquisa não disponível: a biblioteca não foi iniciada."));
    return *F_PesquisaGlobal2;
}

} // namespace zelta
