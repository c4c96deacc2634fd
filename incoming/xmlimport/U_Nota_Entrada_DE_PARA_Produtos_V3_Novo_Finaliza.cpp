// The import window's save after its commit: the new invoice handed to the
// incoming-invoice list and detail, its XML stored, the detail's closing
// check, the recipient's confirmation of an NF-e sent to the tax authority,
// the outcome told, the detail opened on the invoice and the window closed.
// Nothing here is rolled back: the invoice stays whatever fails.
#include "incoming/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_ControleTipoDocumento_Entrada.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "incoming/detail/FechamentoNotaEntrada.h"
#include "incoming/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/list/U_Nota_Entrada_Novo.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

#include <QScopeGuard>
#include <optional>

namespace zelta {

using Janela = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;

void Janela::gravaXMLNotaEntrada(double sequencial) {
    // The whole document, however long: a real NF-e is far above any short limit.
    // The earlier generations write it inside their save's transaction; the
    // 4.00 window after its commit, where the session's own commit mode keeps it.
    db::Query q(DataBaseName());
    q.sql().setText(QStringLiteral("UPDATE /*PRG #1766*/ ZELTA_MAT.NOTA_ENTRADA SET ARQUIVO_XML = :ARQUIVO_XML "
                                   "WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"));
    q.paramByName(QStringLiteral("ARQUIVO_XML")).setValue(XMLDocument1);
    q.paramByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA")).setValue(sequencial);
    q.execSql();
}

void Janela::manifestaDestinatario(int empresa, const QString& cnpj) {
    // Once per key: a confirmation already registered is not sent again.
    const QString chave = nChaveAcesso.trimmed().isEmpty() ? QString(ChaveAcessoNFe).remove(QStringLiteral("NFe"))
                                                           : nChaveAcesso.trimmed();
    if (detalhe_entrada::ManifestoConfirmado(chave, DataBaseName())) return;
    const QString dataHora = detalhe_entrada::DataHoraEventoManifesto(DataBaseName());
    const std::unique_ptr<IComponenteNFeEntrada> componente = CriarComponenteNFeEntrada(empresa);
    const QString fuso = RetornaFusoHorarioUF(componente->UF);
    const QString resposta = componente->EnviarManifestacaoDestinatario(
        QStringLiteral("1"), chave, cnpj, QStringLiteral("Confirmação"), dataHora, 1, fuso, QStringLiteral("91"));
    const TRetornoManager retorno = LerRetornoConsultaProtocolo(resposta);
    // C26.
    if (retorno.situacao != QLatin1String("135")) {
        ui::Dialogs::messageDlg(QStringLiteral("Chave de Acesso ") + chave +
                                    QStringLiteral(" não pode ser manifestada pelo seguinte motivo: ") +
                                    retorno.descricaoSituacao + u'!',
                                ui::mtError, ui::mbOK);
        zelta::abort();
    }
    detalhe_entrada::GravaHistoricoManifesto(chave, resposta, DataBaseName());
}

void Janela::finalizaGravacao(QObject* sender) {
    const double sequencial = SequenciaNotaGravada;
    TF_Nota_Entrada_Novo* lista = F_Nota_Entrada_Novo.data();
    NotaEntradaDetalhe* detalhe = lista ? lista->notaDetalhe() : nullptr;
    if (lista) {
        const auto escondePainel = qScopeGuard([this] { pnlGerandoNota->hide(); });
        if (!ImportacaoEmLote) {
            pnlGerandoNota->adjustSize();
            pnlGerandoNota->move(width() / 2 - pnlGerandoNota->width() / 2, height() / 2 - pnlGerandoNota->height() / 2);
            pnlGerandoNota->show();
            pnlGerandoNota->raise();
            pnlGerandoNota->repaint();
        }
        if (detalhe) detalhe->SequenceNotaEntradaImportacao = sequencial;
        // The list shows the new invoice alone, whatever its situation and date.
        reabreListaNaNota(sequencial);
        if (detalhe) detalhe->usaNota(&lista->Q_Nota_Entrada);
        if (!ImportacaoEmLote) pnlGerandoNota->repaint();
        gravaXMLNotaEntrada(sequencial);
        if (detalhe) {
            // The detail closes the invoice as an import: divergences are only
            // flagged, and in a batch its item checks raise instead of asking.
            SinalizaImportacao importacao(detalhe->ImportandoXML);
            bool semLote = false;
            SinalizaImportacao lote(ImportacaoEmLote ? detalhe->ImportandoMultiCTe : semLote);
            // Nobody watches a batch: what the closing would tell the clerk goes
            // into the batch's log, and a question ends the closing unanswered.
            std::optional<ui::UnattendedDialogs> semCaixas;
            if (ImportacaoEmLote)
                semCaixas.emplace([detalhe](const QString& mensagem) {
                    if (detalhe->RegistraInconsistenciaMultiCte) detalhe->RegistraInconsistenciaMultiCte(mensagem);
                });
            try {
                // The detail may still show the last invoice it closed, its
                // button then reopening: the new invoice is open, and closes.
                detalhe->ativaDesativaTela(true);
                detalhe->b_conferir_notaClick(sender);
            } catch (...) {
                // Whatever refused the closing, the invoice stays as imported.
                ImportadoComInconsistencia = true;
            }
        }
    }
    if (!ImportacaoEmLote) {
        if (ImportadoComInconsistencia) {
            ui::Dialogs::messageBox(QStringLiteral("Documento ") + NumeroNota + QStringLiteral(" - Importado com inconsistências!"),
                                    QStringLiteral("Atenção"), ui::MB_ICONWARNING);
        } else {
            if (nEspecie == QLatin1String("NFE")) {
                const QString cnpj = db::Query::scalar(QStringLiteral("SELECT CGC FROM ZELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"),
                                                       {{QStringLiteral("EMPRESA"), CodigoEmpresa}}, QString())
                                         .toString();
                manifestaDestinatario(int(CodigoEmpresa), cnpj);
            }
            ui::Dialogs::messageBox(QStringLiteral("Documento ") + NumeroNota + QStringLiteral(" - Dados Importados com sucesso."),
                                    QStringLiteral("Informação"), ui::MB_ICONINFORMATION);
        }
    }
    if (ImportacaoEmLote && ImportadoComInconsistencia) throw Exception(QStringLiteral("Multi CTe importado com inconsistências"));
    // An unattended batch opens no window: its caller goes on with the next document.
    if (ImportacaoEmLote) return;
    if (lista && detalhe) lista->B_AlteraClick(sender);
    const bool modal = inModalShow();
    setModalResult(ui::mrOk);
    if (!modal && isVisible()) close();
}

} // namespace zelta
