#include "frame/ClienteInadimplente.h"

#include "frame/LibraryFrame.h"
#include "frame/U_Login_Confirmacao.h"
#include "frame/U_ZELTA.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

#include <QScopeGuard>

namespace zelta {

namespace {

// Overdue titles of collection species "CO"/"CA" and returned cheques, oldest first.
const char* const kSqlInadimplencia =
    "SELECT /*PRG# 4405*/ X.CODIGO_CLIENTE, X.RAZAO_SOCIAL, X.DATA_VENCIMENTO FROM (\n"
    " SELECT TR.CODIGO_CLIENTE, CL.NOME RAZAO_SOCIAL, TR.DATA_VENCIMENTO\n"
    "   FROM ZELTA_FIN.TITULO_RECEBER TR, ZELTA_FIN.ESPECIE_COBRANCA EC, ZELTA_FIN.CLIENTE CL\n"
    "  WHERE EC.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA\n"
    "    AND EC.TIPO IN ('CO', 'CA')\n"
    "    AND CL.CODIGO_CLIENTE = TR.CODIGO_CLIENTE\n"
    "    AND TR.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
    "    AND TR.CODIGO_EMPRESA_LOCAL = :CODIGO_EMPRESA\n"
    "    AND TR.DATA_BAIXA IS NULL\n"
    "    AND TR.DATA_VENCIMENTO < TRUNC(SYSDATE)\n"
    " UNION ALL\n"
    " SELECT CP.CODIGO_CLIENTE, CL.NOME RAZAO_SOCIAL, CP.VENCIMENTO DATA_VENCIMENTO\n"
    "   FROM ZELTA_FIN.CHEQUE_PRE CP, ZELTA_FIN.CLIENTE CL\n"
    "  WHERE CL.CODIGO_CLIENTE = CP.CODIGO_CLIENTE\n"
    "    AND CP.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
    "    AND CP.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
    "    AND CP.DATA_BAIXA IS NULL\n"
    "    AND EXISTS (SELECT 1 FROM ZELTA_FIN.MOVIMENTO_CHEQUE_PRE M, ZELTA_FIN.MOTIVO_DEVOLUCAO MD\n"
    "                 WHERE M.SEQUENCIAL_CHEQUE_PRE = CP.SEQUENCIAL_CHEQUE_PRE\n"
    "                   AND M.TIPO = 2\n"
    "                   AND MD.ID_MOTIVO_DEVOLUCAO = M.ID_MOTIVO_DEVOLUCAO)) X\n"
    " WHERE EXISTS (SELECT 1 FROM ZELTA_VEN.PARAMETROS PA\n"
    "                WHERE PA.CODIGO_EMPRESA = :CODIGO_EMPRESA AND PA.VALIDA_CLIENTE_DEV_ROMANEIO = 1)\n"
    " ORDER BY X.DATA_VENCIMENTO";

} // namespace

bool ValidaClienteInadimplente(double empresa, double cliente, InclusaoRomaneio& inclusao) {
    db::Query q(DataBaseName());
    q.open(QString::fromUtf8(kSqlInadimplencia),
           {{QStringLiteral("CODIGO_CLIENTE"), cliente}, {QStringLiteral("CODIGO_EMPRESA"), empresa}});
    if (q.isEmpty()) {
        inclusao = InclusaoRomaneio{UsuarioAtual(), DataHoraServidor()};
        return true;
    }
    const QString pergunta =
        QStringLiteral("O cliente \"") + q.fieldByName("CODIGO_CLIENTE").asString() + QStringLiteral(" - ") +
        q.fieldByName("RAZAO_SOCIAL").asString() + QStringLiteral("\" possui título vencido desde ") +
        q.fieldByName("DATA_VENCIMENTO").asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")) +
        QStringLiteral(". Confirma a inclusão deste pedido no Romaneio?");
    if (ui::Dialogs::messageBox(pergunta, QStringLiteral(".:Aviso:."), ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return false;
    auto* login = Application->createForm<TF_Login_Confirmacao>();
    const auto libera = qScopeGuard([login] { login->free(); });
    login->showModal();
    if (!login->conectou) return false;
    if (!login->permiteClienteDevRomaneio()) {
        ui::Dialogs::messageBox(QStringLiteral("O usuário informado não possue permissão para incluir Cliente "
                                               "Inadimplente na Montagem de Romaneio!"),
                                QStringLiteral(".:Aviso:."), ui::MB_OK | ui::MB_ICONERROR);
        return false;
    }
    inclusao = InclusaoRomaneio{login->current_user, DataHoraServidor()};
    return true;
}

} // namespace zelta
