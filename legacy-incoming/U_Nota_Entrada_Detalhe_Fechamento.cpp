// Closing and reopening an earlier incoming note: one button whose caption
// says the direction. Every refusal comes before anything is written, and
// what the click writes (return-lot and reception stamps, the server's
// validation, the note's situation) is one transaction with the save; the
// reclassification notice goes out only once that has committed.
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"

#include "frame/U_DataModule_Library.h"
#include "frame/U_Login_Confirmacao.h"
#include "frame/U_ZELTA.h"
#include "incoming/detail/FechamentoNotaEntrada.h"
#include "incoming/detail/U_Consulta_Divergencia.h"
#include "legacy-incoming/U_Nota_Entrada.h"
#include "platform/core/Exception.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

#include <QScopeGuard>

#include <iterator>

namespace zelta {

namespace {

// Shows the reason and leaves through the abort exception, so nothing after the call runs. The
// noreturn mark lets callers use it as a plain statement with no return behind it.
[[noreturn]] void para(const QString& texto, ui::MsgDlgType tipo) {
    ui::Dialogs::messageDlg(texto, tipo, ui::mbOK);
    zelta::abort();
}

// The statement passed in must name its parameter SEQUENCIAL_NOTA, whereas conta expects NOTA;
// mixing up the two fails when the parameter is bound.
void executa(const QString& sql, const QVariant& nota) {
    db::Query q(DataBaseName());
    q.sql().setText(sql);
    q.paramByName(QStringLiteral("SEQUENCIAL_NOTA")).setValue(nota);
    q.execSql();
}

int conta(const QString& sql, const QVariant& nota) {
    return db::Query::scalar(sql, {{QStringLiteral("NOTA"), nota}}, 0).toInt();
}

// The return lots of the note's occurrence bulletin go into key 80 and get
// the end of their process stamped (now, by this user) or cleared.
void MarcaLotesDevolucao(const QVariant& nota, bool fim) {
    // DISTINCT is needed because the lots are joined to the outgoing notes through the order, and
    // an order with two notes would otherwise give the same lot twice.
    db::Query lotes(DataBaseName());
    lotes.open(QStringLiteral("SELECT /*PRG #1754*/ DISTINCT L.ID_LOTE_DEVOLUCAO FROM ZELTA_VEN.LOTE_DEVOLUCAO L, "
                              "ZELTA_VEN.BOLETIM_OCORRENCIA_DEV B, ZELTA_MAT.NOTA_SAIDA NS "
                              "WHERE B.ID_BOLETIM_OCORRENCIA_DEV = L.ID_BOLETIM_OCORRENCIA_DEV "
                              "AND NS.SEQUENCIAL_PEDIDO = L.SEQUENCIAL_PEDIDO AND B.SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
               {{QStringLiteral("NOTA"), nota}});
    if (lotes.isEmpty()) return;
    // Key 80 is emptied before it is filled, since the update below takes every number found under
    // it; ids left by an earlier call would be stamped along with this note's lots.
    LimpaClausulaIn(80);
    for (lotes.first(); !lotes.eof(); lotes.next())
        InsereClausulaIn(80, lotes.fieldByName("ID_LOTE_DEVOLUCAO").asFloat());
    db::Query q(DataBaseName());
    // Both forms write the same two columns for the same lots. The user and time come from the
    // database server, not from this workstation.
    q.sql().setText(
        fim ? QStringLiteral("UPDATE /*PRG #1754*/ ZELTA_VEN.LOTE_DEVOLUCAO SET DATA_FIM_PROCESSO = SYSDATE, "
                             "USUARIO_FIM_PROCESSO = USER WHERE ID_LOTE_DEVOLUCAO IN "
                             "(SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 80)")
            : QStringLiteral("UPDATE /*PRG #1754*/ ZELTA_VEN.LOTE_DEVOLUCAO SET DATA_FIM_PROCESSO = NULL, "
                             "USUARIO_FIM_PROCESSO = NULL WHERE ID_LOTE_DEVOLUCAO IN "
                             "(SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 80)"));
    q.execSql();
}

} // namespace

// True means the operation must stop, and the callers abort on it. The action is passed as the
// word for the warning, "Fechar" or "Reabrir".
bool TF_Nota_Entrada_Detalhe::VerificaInventarioFinalizado(const QString& acao) {
    return detalhe_entrada::AvisaInventarioPosterior(campo("SEQUENCIAL_NOTA_ENTRADA").value(), acao, true,
                                                     DataBaseName());
}

// An empty reason means nothing stands in the way. Unlike para, it only shows the message and
// returns true, leaving the abort to the caller.
bool TF_Nota_Entrada_Detalhe::VerificaApuracaoFechada(double sequencialNotaEntrada) {
    const QString texto = detalhe_entrada::MotivoApuracaoFechada(sequencialNotaEntrada, DataBaseName());
    if (texto.isEmpty()) return false;
    ui::Dialogs::messageDlg(texto, ui::mtError, ui::mbOK);
    return true;
}

// Stops the closing of a return note over a weight difference, but only after a chain of
// conditions holds: a bulletin exists, its reason is weight breakage, no physical reception is
// generated, and the company has a limit. When one fails the method returns silently and the
// closing goes on.
void TF_Nota_Entrada_Detalhe::VerificaQuebraPeso() {
    const QVariant nota = campo("SEQUENCIAL_NOTA_ENTRADA").value();
    db::Query boletim(DataBaseName());
    boletim.open(
        QStringLiteral(
            "SELECT /*PRG #1754*/ NVL(B.GERA_RECEPCAO_FISICA, 0) GERA_RECEPCAO_FISICA, "
            "NVL(M.QUEBRA_PESO, 0) QUEBRA_PESO FROM ZELTA_VEN.BOLETIM_OCORRENCIA_DEV B "
            "JOIN ZELTA_VEN.MOTIVO_DEVOLUCAO_VENDA M ON M.SEQUENCIAL_MOTIVO_DEVOLUCAO = B.SEQUENCIAL_MOTIVO_DEVOLUCAO "
            "WHERE B.SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
        {{QStringLiteral("NOTA"), nota}});
    if (boletim.isEmpty()) return;
    // A bulletin with reception 0 and breakage 1 goes on to the check; 1 and 1, or 0 and 0, leaves
    // here. Nulls were already turned into 0 by the query.
    if (boletim.fieldByName("GERA_RECEPCAO_FISICA").asInteger() != 0 ||
        boletim.fieldByName("QUEBRA_PESO").asInteger() != 1)
        return;
    const core::Decimal limite = core::Decimal::fromVariant(
        db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ NVL(LIMITE_QUEBRA_PESO, 0) FROM ZELTA_VEN.PARAMETROS "
                                         "WHERE CODIGO_EMPRESA = :EMPRESA"),
                          {{QStringLiteral("EMPRESA"), campo("CODIGO_EMPRESA").value()}}, 0));
    // The limit acts only as a switch: above zero the check is on, while zero, null or no
    // parameter row turns it off. The comparison itself is in the query below, where a difference
    // of 0.9 passes and 1 stops the closing.
    if (!(limite > core::Decimal(0))) return;
    if (conta(QStringLiteral(
                  "SELECT /*PRG #1754*/ COUNT(*) FROM TABLE(ZELTA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA(:NOTA)) R "
                  "WHERE R.DIFERENCA_AJUSTE_MANUAL >= 1"),
              nota) > 0)
        para(
            QStringLiteral(
                "Existe divergência, por favor verificar na aba conferência, detalhes da recepção física (Diferença)!"),
            ui::mtError);
}

// Runs the server's validation and turns its findings into the note's situation. It sets only the
// header's fields; the caller's save stores them, so it must be called inside the caller's
// transaction and before that save.
void TF_Nota_Entrada_Detalhe::Verifica_Divergencia() {
    const QVariant chave = campo("SEQUENCIAL_NOTA_ENTRADA").value();
    executa(QStringLiteral("BEGIN\n ZELTA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA(:SEQUENCIAL_NOTA);\nEND;"), chave);
    executa(QStringLiteral("BEGIN\n ZELTA.PKG_RPL.ENABLE_REPLICATION_MODE; \n "
                           "ZELTA_FIN.PKG_TITULO_PAGAR.CONCATENA_ITENS_OBS_TITULO(:SEQUENCIAL_NOTA);\n"
                           " ZELTA.PKG_RPL.DISABLE_REPLICATION_MODE; \nEND;"),
            chave);
    // Counts the note's divergences of one type. The type is joined into the text as a literal, so
    // it has to remain one of the fixed letters passed below. The counts must follow the
    // validation call, whose findings they read.
    const auto divergencias = [&chave](const char* tipo) {
        return conta(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) TOTAL FROM ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA "
                                    "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND TIPO = '") +
                         QLatin1String(tipo) + QLatin1Char('\''),
                     chave);
    };
    const int obrigatorias = divergencias("O");
    const int advertencias = divergencias("A");
    db::Query& n = Cabecalho();
    if (n.state() == db::State::Browse) n.edit();
    // A mandatory divergence outranks any number of warnings: 2 mandatory and 3 warnings give D, 0
    // and 3 give V, and 0 and 0 give F.
    if (obrigatorias > 0) {
        campo("SITUACAO").setAsString(QStringLiteral("D"));
        campo("DESCRICAO_SITUACAO").setAsString(QStringLiteral("DIVERGÊNCIAS"));
    } else if (advertencias > 0) {
        campo("SITUACAO").setAsString(QStringLiteral("V"));
        campo("DESCRICAO_SITUACAO").setAsString(QStringLiteral("ADVERTÊNCIAS"));
    } else {
        campo("SITUACAO").setAsString(QStringLiteral("F"));
        campo("DESCRICAO_SITUACAO").setAsString(QStringLiteral("FECHADA"));
        // Only a note that ends up closed asks for the notice; with D or V the flag keeps the N it
        // got at the start of the click.
        EnviaWebHooks = QStringLiteral("S");
    }
    const bool advertencia = Situacao() == QLatin1String("V");
    b_baixar->setEnabled(advertencia && !b_reabrir->isEnabled());
    BaixarDivergncias1->setEnabled(advertencia);
    ReabrirDivergncias1->setEnabled(false);
}

void TF_Nota_Entrada_Detalhe::MostraDivergencias() {
    // The window is created on first use and kept for later ones, with this form as its parent.
    // Abre is called each time, so it shows the current note and not the one it was created for.
    if (!F_Consulta_Divergencia) F_Consulta_Divergencia = new TF_Consulta_Divergencia_Detalhe_Novo(this);
    F_Consulta_Divergencia->Abre(campo("SEQUENCIAL_NOTA_ENTRADA").value());
    F_Consulta_Divergencia->showModal();
}

void TF_Nota_Entrada_Detalhe::b_conferir_notaClick(QObject*) {
    // Cleared first and set to true only on the last line, so any refusal, abort or failed save on
    // the way leaves it false.
    fechamentoConcluido_ = false;
    Tipo_Operacao = QStringLiteral("N");
    EnviaWebHooks = QStringLiteral("N");
    db::Query& n = Cabecalho();
    // The caption is the only record of the direction, so this text, accelerator included, must
    // match the one given to the button. Any other caption is taken as a reopening.
    const bool fechar = b_conferir_nota->text() == QLatin1String("&Fechar Nota");
    const QVariant chave = campo("SEQUENCIAL_NOTA_ENTRADA").value();

    // isVisibleTo asks whether the group would show within its tab, so the check still runs when
    // the clerk is on another tab at the moment of the click.
    if (fechar && GroupBox6->isVisibleTo(TabSheetDados)) VerificaQuebraPeso();
    if (!campo("IMPORTACAO_QUORVANE_API").isNull())
        para(QStringLiteral(
                 "Esse Documento foi importado pela API Contábil e não pode ser Reaberto! Para manutenção utilizar o "
                 "cadastro de Manutenção Nota Entrada! "),
             ui::mtError);
    VerificaRegraFinanceira();
    // Refused on what the note says, before anything of it is written.
    if (campo("ORIGEM").asString() == QLatin1String("A"))
        para(QStringLiteral("Essa Nota de Entrada foi gerada automaticamente pelo sistema e não poderá ser reaberta. "
                            "Por favor Verifique."),
             ui::mtWarning);
    // The clerk's pending edits are saved; the checks below read the note as stored.
    if (n.state() == db::State::Edit || n.state() == db::State::Insert) {
        // The state has to be read before the save, which ends the insert. A new note is then read
        // again from the database, while an existing one only goes back to editing.
        const bool nova = n.state() == db::State::Insert;
        Grava();
        if (nova)
            detalhe_entrada::ReleNotaInserida(n, DataBaseName());
        else
            n.edit();
    }
    // The outgoing invoice of the return linked to this entry: one that stands
    // keeps a closed note closed; a cancelled one no longer makes it imported.
    const QVariant devolucao = db::Query::scalar(
        QStringLiteral(
            "SELECT /*PRG #1754*/ NFE.SITUACAO FROM ZELTA_MAT.ENTRADA_NOTA_DEVOLUCAO E, ZELTA_MAT.NOTA_DEVOLUCAO ND, "
            "ZELTA_MAT.NOTA_SAIDA NS, ZELTA_NFE.NOTA_FISCAL NFE WHERE E.SEQUENCIAL_NOTA_ENTRADA = :NOTA "
            "AND ND.ID_NOTA_DEVOLUCAO = E.ID_NOTA_DEVOLUCAO AND NS.SEQUENCIAL_NOTA_SAIDA = ND.SEQUENCIAL_NOTA_SAIDA "
            "AND NFE.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL"),
        {{QStringLiteral("NOTA"), chave}});
    // No linked return gives an invalid value, which is kept apart from a linked one. Three cases
    // follow: no return changes nothing, a cancelled one (C) clears the imported flag later, and
    // any other blocks a closed note.
    const bool comDevolucao = devolucao.isValid();
    const bool devolucaoCancelada = comDevolucao && devolucao.toString() == QLatin1String("C");
    // Only a note in situation F is stopped. One that is still open may be closed even though its
    // return invoice stands.
    if (comDevolucao && !devolucaoCancelada && Situacao() == QLatin1String("F"))
        para(QStringLiteral(
                 "Atenção! Não é possivel reabrir a Nota, pois a mesma esta vinculada a uma Nota de Devolução. \r\n"
                 "Por favor, verifique!"),
             ui::mtError);
    if (fechar) {
        if (VerificaInventarioFinalizado(QStringLiteral("Fechar"))) zelta::abort();
    } else {
        if (VerificaInventarioFinalizado(QStringLiteral("Reabrir"))) zelta::abort();
        // These two checks concern reopening only: a closed tax assessment or approved payable
        // titles would no longer agree with a note that is changed again.
        if (VerificaApuracaoFechada(chave.toDouble())) zelta::abort();
        if (detalhe_entrada::RecusaReaberturaTitulosAprovados(chave, campo("CODIGO_EMPRESA").value(),
                                                              campo("ORIGEM").asString(), DataBaseName()))
            zelta::abort();
    }

    // What the note was, put back when the closing or reopening cannot be saved.
    const char* const guardados[] = {"SITUACAO", "DESCRICAO_SITUACAO", "USUARIO_BAIXA_DIVERGENCIA",
                                     "DATA_BAIXA_DIVERGENCIA", "JUSTIFICATIVA_BAIXA_DIVERGEN"};
    // The values are kept in the order of guardados, because the restore matches them by position.
    // They are taken before the transaction starts, while the record still shows the note as it
    // was.
    QVariantList antes;
    for (const char* c : guardados) antes << campo(c).value();
    db::Database& base = n.database();
    try {
        avisoReclassificacao.setTimeouts(webhookConexaoMs, webhookTotalMs);
        // The whole write runs inside this callback, and the value returned says whether the
        // notice was sent. An exception from the callback goes to the catch below.
        const bool avisada = avisoReclassificacao.Grava(base, [&] {
            // Leaving this scope without reaching commit undoes everything written in it, the lot
            // stamps and the server's procedures included.
            db::Transaction transacao(base);
            // Taxes are generated before the validation, so the divergences are judged on the new
            // figures. The handler may leave the header in browse, hence the return to edit before
            // any field is set.
            if (campo("IMPORTADA").asInteger() == 1) b_gera_tributacaoClick(b_gera_tributacao);
            if (n.state() == db::State::Browse) n.edit();
            // Comes after the tax step, which tests the same flag. An imported note with a
            // cancelled return has its taxes generated this one time and is then stored as not
            // imported; clearing the flag earlier would skip that.
            if (devolucaoCancelada) campo("IMPORTADA").setAsInteger(0);
            MarcaLotesDevolucao(chave, true);
            if (fechar) {
                Verifica_Divergencia();
                Tipo_Operacao = QStringLiteral("I");
            } else {
                executa(QStringLiteral("BEGIN\n ZELTA.PKG_RPL.ENABLE_REPLICATION_MODE; \n"
                                       " ZELTA_FIN.PKG_TITULO_PAGAR.APAGAR_ITENS_OBS_TITULO(:SEQUENCIAL_NOTA);\n"
                                       " ZELTA.PKG_RPL.DISABLE_REPLICATION_MODE; \nEND;"),
                        chave);
                // Clears the stamps set by the call above, which runs for both directions, so a
                // reopened note ends with its lots' end date and user null.
                MarcaLotesDevolucao(chave, false);
                db::Query recepcao(DataBaseName());
                // The reception is found by note number and series, not by the note's key, so both
                // are bound from the header. This needs its own query, as executa binds only the
                // key.
                recepcao.sql().setText(
                    QStringLiteral("BEGIN\n UPDATE ZELTA_VEN.RECEPCAO_PRODUTO SET DATA_FIM_PROCESSO = NULL, "
                                   "USUARIO_FIM_PROCESSO = NULL "
                                   "WHERE NUMERO_NOTA_ENTRADA = :NOTA_ENTRADA AND SERIE = :SERIE;\n "
                                   "ZELTA.PKG_RPL.DISABLE_REPLICATION_MODE;\nEND;"));
                recepcao.paramByName(QStringLiteral("NOTA_ENTRADA")).setValue(campo("NOTA_ENTRADA").value());
                recepcao.paramByName(QStringLiteral("SERIE")).setValue(campo("SERIE").value());
                recepcao.execSql();
                if (n.state() == db::State::Browse) n.edit();
                campo("SITUACAO").setAsString(QStringLiteral("A"));
                campo("DESCRICAO_SITUACAO").setAsString(QStringLiteral("Aberta"));
                // The record of the write-off is removed with the reopening, so the next closing
                // does not carry an approver and justification given for an earlier state of the
                // note.
                for (const char* c :
                     {"USUARIO_BAIXA_DIVERGENCIA", "DATA_BAIXA_DIVERGENCIA", "JUSTIFICATIVA_BAIXA_DIVERGEN"})
                    campo(c).clear();
                Tipo_Operacao = QStringLiteral("D");
                EnviaWebHooks = QStringLiteral("S");
            }
            // The qualified name calls the base grid's save directly and skips the Grava of this
            // class. It must come before the commit, since it stores the situation set above.
            TF_DetailGrid2::Grava();
            transacao.commit();
        });
        // Once the notice has gone out the flag returns to N, so a later save does not treat it as
        // still pending.
        if (avisada) EnviaWebHooks = QStringLiteral("N");
        n.edit();
    } catch (...) {
        // The transaction is undone: the stored note is as it was, and so is the record.
        if (n.state() == db::State::Browse) n.edit();
        // The undo in the database does not touch the fields on screen, so they are put back one
        // by one. A note whose situation was blank before the click is left as it is.
        if (!antes.value(0).toString().isEmpty())
            for (int i = 0; i < int(std::size(guardados)); ++i) campo(guardados[i]).setValue(antes.value(i));
        EnviaWebHooks = QStringLiteral("N");
        // Passed on after the restore, so the caller still learns that the click failed, and the
        // screen refresh and the final flag below are skipped.
        throw;
    }

    const QString s = Situacao();
    // Read after the commit, so no lock is held while the clerk reads them.
    if (fechar && (s == QLatin1String("D") || s == QLatin1String("V"))) MostraDivergencias();
    ativaDesativaTela(!SituacaoFechada());
    // The payable titles are reloaded only when their tab is the current one, since the closing
    // may have changed their observation text.
    if (PageControl1->currentWidget() == TabSheetCusto) {
        ReabreTitulosPagar();
        controlaBotoesTitulosPagar();
    }
    // Sets the button again from the stored situation, replacing what Verifica_Divergencia chose.
    // D enables it as well; mandatory divergences are then refused inside the click.
    if (b_baixar) b_baixar->setEnabled(s == QLatin1String("D") || s == QLatin1String("V"));
    ReabreConferencia();
    ReiniciaConsultaChaveAcesso();
    fechamentoConcluido_ = true;
}

// The helper returns true when a mandatory divergence forbids the write-off, and the abort then
// ends the whole click, not just this check.
void TF_Nota_Entrada_Detalhe::verificaAdvertenciaObrigatoria() {
    if (detalhe_entrada::RecusaDivergenciaObrigatoria(campo("SEQUENCIAL_NOTA_ENTRADA").value(), DataBaseName()))
        zelta::abort();
}

// Writes off the divergences and closes the note. Everything that can refuse comes before the
// justification is asked for, so the clerk does not type one in vain, and the fields are set only
// after the dialog is confirmed.
void TF_Nota_Entrada_Detalhe::b_baixarClick(QObject*) {
    db::Query& n = Cabecalho();
    EnviaWebHooks = QStringLiteral("N");
    const QVariant chave = campo("SEQUENCIAL_NOTA_ENTRADA").value();
    const QVariant empresa = campo("CODIGO_EMPRESA").value();
    // Both conditions must hold. The count comes first, so the configuration is read only for a
    // note that has a divergence of type RF.
    if (conta(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM ZELTA_MAT.NOTA_ENTRADA_DIVERGENCIA "
                             "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND TIPO_DIVERGENCIA = 'RF'"),
              chave) > 0 &&
        LeConfiguracao(QStringLiteral("VERSAO_CONTROLE_ESTOQUE")).toInt() == 2)
        para(QStringLiteral("Não é possível baixar divergências do tipo Recepção Física."), ui::mtWarning);
    // Who writes the divergences off: the confirming user when the company
    // asks for one, else the connection's user.
    QString aprovador;
    // Only the value 1 asks for a confirming user. With a missing row or another value, aprovador
    // stays empty and the connection's user is recorded further down.
    if (db::Query::scalar(
            QStringLiteral("SELECT /*PRG #1754*/ PERMITE_BAIXAR_DIVERGENCIA_NE FROM ZELTA_MAT.PARAMETRO_MATERIAIS "
                           "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
            {{QStringLiteral("CODIGO_EMPRESA"), empresa}}, 0)
            .toInt() == 1) {
        TF_Login_Confirmacao* login = CriaLoginConfirmacao(this);
        // Frees the login window on every way out of this block, including the aborts. Its user
        // name must therefore be copied before the block ends.
        const auto libera = qScopeGuard([login] { login->free(); });
        login->showModal();
        if (!login->conectou) zelta::abort();
        // The query yields 1 for a listed user and null for one without a row. Case and
        // surrounding blanks are ignored on both sides, so " maria " typed at the login matches a
        // stored MARIA.
        const bool permitido =
            !db::Query::scalar(
                 QStringLiteral("SELECT /*PRG #1754*/ 1 FROM ZELTA_MAT.PARAMETRO_MATERIAIS_USUARIO_CP "
                                "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA "
                                "AND TRIM(UPPER(USUARIO)) = TRIM(UPPER(:USUARIO))"),
                 {{QStringLiteral("CODIGO_EMPRESA"), empresa}, {QStringLiteral("USUARIO"), login->current_user}})
                 .isNull();
        if (!permitido)
            para(QStringLiteral("ATENÇÃO! Usuário sem permissão para Baixar Divergência!\rVerifique em Parâmetros de "
                                "Materiais, aba "
                                "Compras, sub-aba Usuários!"),
                 ui::mtWarning);
        aprovador = login->current_user.trimmed().toUpper();
    }
    const int forma = FormaBaixarDivergencia();
    // Any form other than 0 hands the write-off to the warning and workflow routines and ends
    // here, with no justification asked and no header field set by this method.
    if (forma != 0) {
        verificaAdvertencia();
        verificaWorkflow();
        return;
    }
    verificaAdvertenciaObrigatoria();
    // Asked before the justification: the write-off closes the note as stored.
    if (const QString recusa = detalhe_entrada::RecusaBaixaDivergencias(n, DataBaseName()); !recusa.isEmpty())
        para(recusa, ui::mtWarning);
    auto* dialogo = new TF_Consulta_Divergencia_Baixar(this);
    const auto libera = qScopeGuard([dialogo] { dialogo->free(); });
    if (dialogo->showModal() == ui::mrOk) {
        db::Query agora(DataBaseName());
        // The user and the moment are taken from the server in one query, so the stored date does
        // not depend on the workstation's clock.
        agora.open(QStringLiteral("SELECT /*PRG #1754*/ USER, SYSDATE FROM DUAL"));
        if (n.state() == db::State::Browse) n.edit();
        // The confirming user wins when there is one; otherwise the first column of the query, the
        // connection's user, is recorded.
        campo("USUARIO_BAIXA_DIVERGENCIA")
            .setValue(aprovador.isEmpty() ? agora.fields().at(0)->value() : QVariant(aprovador));
        campo("DATA_BAIXA_DIVERGENCIA").setValue(agora.fields().at(1)->value());
        campo("JUSTIFICATIVA_BAIXA_DIVERGEN").setAsString(dialogo->Justificativa());
        campo("DESCRICAO_SITUACAO").setAsString(QStringLiteral("FECHADA"));
        campo("SITUACAO").setAsString(QStringLiteral("F"));
        EnviaWebHooks = QStringLiteral("S");
        Tipo_Operacao = QStringLiteral("I");
        // Saves the closing fields together, then returns the header to edit if the save left it
        // in browse, so that it is ready for the next field to be set.
        Grava();
        if (n.state() == db::State::Browse) n.edit();
    }
    // Also runs after the justification dialog is cancelled, when the situation is unchanged and
    // the screen simply keeps the state that fits it.
    ativaDesativaTela(!SituacaoFechada());
}

} // namespace zelta
