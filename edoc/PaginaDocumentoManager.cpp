#include "edoc/PaginaDocumentoManager.h"

#include "edoc/U_ManagerEdoc.h"
#include "edoc/U_eDoc.h"
#include "frame/U_ZELTA_RetornoManager.h"
#include "platform/ui/Application.h"
#include "platform/core/Exception.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LogPane.h"

namespace zelta::manager {

namespace {
const QColor kVerde = QColor(Qt::darkGreen);
const QColor kVermelho = QColor(Qt::red);
} // namespace

void exibeRetorno(TF_eDoc& janela, const LeituraRetorno& leitura, const TRetornoManager& r) {
    const QString inicio =
        QString::fromLatin1(leitura.documento) + QStringLiteral(": ") + r.numero_documento + QStringLiteral(" : Resultado: ");
    const QString& s = r.situacao;
    if (s == QLatin1String("C") ||
        (s == QLatin1String("P") && r.descricaoFormaEmissao == QLatin1String(leitura.formaPendente))) {
        janela.exibirLog(inicio + r.descricaoRetorno, kVerde);
        return;
    }
    QColor cor = Qt::black;
    if (s == QLatin1String("P") || s == QLatin1String("D") || s == QLatin1String("G"))
        cor = kVermelho;
    else if (s == QLatin1String("A") || (!s.isEmpty() && QString::fromLatin1(leitura.concluidas).contains(s)))
        cor = kVerde;
    janela.exibirLog(inicio + r.codigoRetorno.trimmed() + QStringLiteral("  ") + r.descricaoRetorno, cor);
}

void resolveSelecao(TF_eDoc& janela, const Resolve& r) {
    janela.RichProgresso->clear();
    if (r.formaEmissao != 1) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"),
                                ui::mtWarning, ui::mbOK);
        return;
    }
    try {
        if (r.valida()) {
            const QList<ItemSelecao> itens = r.itens();
            if (!itens.isEmpty()) r.consultaStatus();
            for (const ItemSelecao& item : itens) {
                r.resolve(item);
                janela.exibirLog(QString());
            }
        } else if (!r.remarcaRecusada) {
            return;
        }
        r.remarca();
    } catch (const Abort&) {
        r.remarca();
        throw;
    } catch (const std::exception& e) {
        r.remarca();
        janela.exibirLog(ui::exceptionMessage(e), kVermelho);
    }
}

void exportaXmlSelecao(TF_eDoc& janela, const std::function<bool()>& verifica,
                       const std::function<QList<ItemSelecao>()>& itens,
                       const std::function<void(const ItemSelecao&, const QString& pasta)>& exporta, bool linhaAntes) {
    if (!verifica()) return;
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja realmente Exportar o XML?"), ui::mtConfirmation, ui::mbYesNo) !=
        ui::mrYes)
        return;
    QString pasta;
    if (!ui::Dialogs::selectDirectory(QStringLiteral("Selecione a pasta"), pasta)) return;
    janela.RichProgresso->clear();
    try {
        for (const ItemSelecao& item : itens()) exporta(item, pasta);
        if (linhaAntes) janela.exibirLog(QString(), kVerde);
        janela.exibirLog(QStringLiteral("Xml gerado com Sucesso no caminho: ") + pasta, kVerde);
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        janela.exibirLog(ui::exceptionMessage(e), kVermelho);
    }
}

} // namespace zelta::manager
