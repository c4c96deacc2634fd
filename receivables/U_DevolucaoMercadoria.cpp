#include "receivables/U_DevolucaoMercadoria.h"

#include "frame/U_ZELTA.h"
#include "platform/ui/Dialogs.h"
#include "receivables/U_Recebimento_Titulo.h"
#include "platform/ui/DataControls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <QDate>
#include <QScopeGuard>

namespace zelta {

TF_DevolucaoMercadoria* F_DevolucaoMercadoria = nullptr;

QString SqlTitulosAbertosDevolucao() {
    return QStringLiteral(
        "SELECT V.*,\n"
        "       ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MULTA,\n"
        "       ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_MORA(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) VALOR_MORA,\n"
        "       ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(V.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) "
        "VALOR_ATUALIZADO\n"
        "  FROM ZELTA_FIN.V_TITULO_RECEBER_ABERTO V\n"
        " WHERE (V.CODIGO_EMPRESA = decode(:EMPRESA, 0, V.CODIGO_EMPRESA, :EMPRESA)\n"
        "   AND V.CODIGO_EMPRESA_LOCAL = decode(:LOCAL, 0, V.CODIGO_EMPRESA_LOCAL, :LOCAL))\n"
        "   AND ZELTA.PERMISSAO_EMPRESA(V.CODIGO_EMPRESA) = 1\n");
}

void B_BaixaTituloClick(QWidget* assistente) {
    if (!F_DevolucaoMercadoria) {
        ui::Dialogs::messageDlg(QStringLiteral("Nenhuma devolução em andamento."), ui::mtInformation, ui::mbOK);
        return;
    }
    const TF_DevolucaoMercadoria& d = *F_DevolucaoMercadoria;
    auto* f = new TF_Recebimento_Titulo(assistente);
    F_Recebimento_Titulo = f;
    const auto libera = qScopeGuard([f] {
        f->devolucao = 0;
        f->free();
    });
    f->devolucao = 1;
    f->devolucao_integral = d.DevolucaoIntegral ? 1 : 0;
    f->UsaEmpresasNoLocal();
    f->SelecionaEmpresa(f->DBLookupComboBox1, 0);
    f->SelecionaEmpresa(f->DBLookupComboBox3, 0);
    f->DataBase->setDate(QDate::currentDate());
    f->ComboBox1->setCurrentIndex(2);
    f->ComboBox1Change();
    f->Edit2->setText(QString::number(d.CodigoCliente));
    f->Label2->setText(BuscaValor(QStringLiteral("ZELTA_FIN.CLIENTE"), QStringLiteral("RAZAO_SOCIAL"),
                                  QStringLiteral("CODIGO_CLIENTE"), QString(), d.CodigoCliente)
                           .toString());
    const QList<QWidget*> fixos{f->DBLookupComboBox1, f->DBLookupComboBox3, f->DataBase, f->ComboBox1, f->Edit2,
                                f->Edit_Mes,          f->b_cliente};
    for (QWidget* w : fixos) w->setEnabled(false);
    f->showModal();
}

} // namespace zelta
