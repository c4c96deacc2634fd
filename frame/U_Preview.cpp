#include "frame/U_Preview.h"

#include "platform/print/PreviewWindow.h"
#include "platform/print/PrintServices.h"

namespace zelta {

void TF_Preview::Execute(print::Report& Report) {
    const print::Document documento = Report.prepare();
    print::PreviewOptions opcoes;
    opcoes.title = Report.title;
    print::PreviewWindow janela(documento, opcoes, owner_);
    janela.setObjectName(QStringLiteral("F_Preview"));
    janela.setCaption(QStringLiteral("Visualização"));
    janela.onPrint = [&] {
        print::PrinterRequest pedido;
        pedido.title = Report.title;
        pedido.printerName = Report.printerName;
        if (print::printServices().runPrintDialog(pedido)) print::printServices().printDocument(documento, pedido);
    };
    janela.showModal();
}

} // namespace zelta
