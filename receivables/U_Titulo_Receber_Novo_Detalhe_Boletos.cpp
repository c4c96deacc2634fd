// The receivable-title window: the "Boleto" page's operations, the slip of
// the title generated through the slip window and the newest one opened; the
// note check and the card-payment restriction they obey.
#include "frame/U_ZELTA.h"
#include "frame/U_ZELTA_Tela.h"
#include "platform/core/Exception.h"
#include "platform/core/DateFormat.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ToolBar.h"
#include "receivables/U_EdocImpressaoBoleto.h"
#include "receivables/U_Notify.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <memory>

namespace zelta {

namespace {

void Informa(const QString& texto) { ui::Dialogs::messageDlg(texto, ui::mtInformation, ui::mbOK); }

const QString kSemBoleto = QStringLiteral("ATENÇÃO: Não existe Boleto Gerado. Deseja gerar?");

} // namespace

// Lets the title pass when it has no related note or when the note's SITUACAO is "A". A refusal
// takes one of two forms: in batch mode it throws, so that GeraBoletosLote can record the text
// against the title and go on, and otherwise it shows a dialog and aborts the click.
void TF_Titulo_Receber_Novo_Detalhe::VerificaSituacaoNota() {
    db::Query q(DataBaseName());
    q.open(QStringLiteral(
               "select nf.situacao, nf.numero_documento "
               "  from zelta_fin.relacionamento_titulo_receber r, zelta_mat.nota_saida ns, zelta_nfe.nota_fiscal nf "
               " where ns.sequencial_nota_saida = r.sequencial_nota_saida and nf.id_nota_fiscal = ns.id_nota_fiscal "
               "   and r.sequencial_titulo_receber = :titulo"),
           {{QStringLiteral("titulo"), campo("SEQUENCIAL_TITULO_RECEBER").value()}});
    if (q.isEmpty() || q.fieldByName("SITUACAO").asString() == QLatin1String("A")) return;
    const QString numero = q.fieldByName("NUMERO_DOCUMENTO").asString();
    // The flag must be right before this method is called. With it set during a single click, the
    // user would get an exception in place of the dialog; with it clear during a batch, a dialog
    // would stop the run.
    if (ImpressaoBoletoPelaTelaTituloReceber)
        throw Exception(QStringLiteral("Só é possível visualizar o boleto se a Nota Fiscal ") + numero +
                        QStringLiteral(" estiver Autorizada!"));
    ui::Dialogs::messageDlg(QStringLiteral("Só é possível visualizar o boleto se a Nota Fiscal ") + numero +
                                QStringLiteral(" estiver Autorizada! Por favor, verifique!"),
                            ui::mtError, ui::mbOK);
    zelta::abort();
}

void TF_Titulo_Receber_Novo_Detalhe::RestringeBoletoAutorizacao() {
    // A title paid by card keeps only the view and the notice of its slip.
    if (campo("SUPPLIER_CODIGO_AUTORIZACAO").asString().trimmed().isEmpty()) return;
    // The view and notice buttons are switched on here even if they were off before; the other
    // three are switched off.
    for (ui::SpeedButton* b : {btnVisualizaBoleto, btnEnvia, btnNovoBoleto, btnSubstituirBoleto, btnComplementar})
        b->setEnabled(b == btnVisualizaBoleto || b == btnEnvia);
}

// In batch mode the click hands over to GeraBoletosLote. For a single title it saves pending
// changes, runs the checks in order, each ending the click when it fails, and only then opens the
// slip window. The slip list is read again just when that window reports a new slip.
void TF_Titulo_Receber_Novo_Detalhe::btnNovoBoletoClick() {
    if (!btnNovoBoleto->isEnabled()) return;
    if (ImpressaoBoletoPelaTelaTituloReceber) {
        GeraBoletosLote();
        return;
    }
    db::Query& t = browse_->Q_Titulo_Receber;
    // The checks and the slip window query the database, so changes still pending on screen are
    // saved first. The record is then put back in edit state, as the user had it.
    if (t.state() == db::State::Edit || t.state() == db::State::Insert) {
        TF_DetailGrid2::Grava();
        t.edit();
    }
    const QVariant chave = campo("SEQUENCIAL_TITULO_RECEBER").value();
    // 1.-3.
    VerificaSituacaoNota();
    // Payment history sends the user to the complementary slip, whose handler demands the very
    // history refused here.
    if (Q_Baixa.active() && !Q_Baixa.isEmpty()) {
        Informa(QStringLiteral(
            "Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a "
            "opção Complementar!"));
        return;
    }
    if (ValorModificadoAposBoleto(chave)) {
        Informa(QStringLiteral(
            "Operação não permitida porque o valor original do título já foi modificado. Por favor utilize a "
            "opção Substituir ou Complementar!"));
        return;
    }
    // 4. The gate warns by itself.
    const QVariant conta = campo("SEQ_CONTA_CORRESPONDENTE").isNull() ? campo("SEQUENCIAL_CONTA_CORRENTE").value()
                                                                      : campo("SEQ_CONTA_CORRESPONDENTE").value();
    if (!VerificaHomologacaoBoleto(campo("NUMERO_CONTA").asString(), true, conta.toDouble(),
                                   campo("ID_ESPECIE_COBRANCA").asFloat()))
        return;
    // 5.-6.
    const db::Field* deducoes = Q_ParametrosVenda.active() && !Q_ParametrosVenda.isEmpty()
                                    ? Q_ParametrosVenda.findField(QStringLiteral("DESCONTO_ABATIMENTO_BOLETO"))
                                    : nullptr;
    // Only the value 1 counts. A closed or empty parameter query, or one without the column, gives
    // false.
    const bool semDeducoes = deducoes && deducoes->asInteger() == 1;
    auto janela = std::make_unique<TF_Titulo_Receber_Novo_Detalhe_Boleto>(browse_, this, this);
    janela->setSequencialTitulo(chave.toDouble());
    janela->habilitaOpcaoValorDocumento(semDeducoes);
    janela->showModal();
    // The answer is read before the window is destroyed, and the list is reopened only after it is
    // gone.
    const bool novo = janela->getNovoBoletoGerado();
    janela.reset();
    if (novo) Reabre(qryTituloReceberBoleto, {{QStringLiteral("CHAVE"), chave}});
}

// The slips of the browse's checked titles without one: each title's own
// checks, its failures recorded as its inconsistencies; the first title shows
// the slip window, the later ones reuse its choices. A dialog released after
// a failure is never used again: the next title gets a new one.
void TF_Titulo_Receber_Novo_Detalhe::GeraBoletosLote() {
    db::Query& t = browse_->Q_Titulo_Receber;
    if (!t.active()) return;
    auto texto = [&t](const char* c) { return t.fieldByName(c).asString(); };
    auto numero = [&t](const char* c) { return t.fieldByName(c).asFloat(); };
    // The title key is passed with the message, so each recorded failure belongs to the row being
    // processed.
    auto inconsistencia = [this](const QString& msg, double titulo) { browse_->InsereInconsistencia(msg, titulo); };
    std::unique_ptr<TF_Titulo_Receber_Novo_Detalhe_Boleto> janela;
    // Cleared at the start of each run so that the first title to reach the slip window shows it,
    // even when an earlier batch had already done so.
    vMostrouTelaImpressaoBoleto = false;
    const db::Bookmark volta = t.bookmark();
    // The loop moves the browse's cursor, so the guard puts it back on any way out, exceptions
    // included, provided the bookmark is still valid. The window is released first, while the
    // cursor still stands where the loop left it.
    auto restaura = qScopeGuard([&] {
        janela.reset();
        if (t.bookmarkValid(volta)) t.gotoBookmark(volta);
    });
    for (t.first(); !t.eof(); t.next()) {
        // Takes just the rows that are checked and have no slip. Those skipped here keep the
        // inconsistencies they already had, since the DELETE comes later.
        if (t.fieldByName("check").asInteger() != 1 ||
            t.fieldByName("QTDE_BOLETOS").asInteger() != 0)
            continue;
        const double titulo = numero("SEQUENCIAL_TITULO_RECEBER");
        // Earlier messages of this title are removed before its checks, so a repeated run leaves
        // those of the current attempt and does not pile them up.
        db::Query limpa(DataBaseName());
        limpa.sql().setText(
            QStringLiteral("DELETE FROM ZELTA_FIN.TITULO_RECEB_INCONSISTENCIA WHERE SEQUENCIAL_TITULO_RECEBER = :T"));
        limpa.paramByName(QStringLiteral("T")).setAsFloat(titulo);
        limpa.execSql();
        if (texto("TIPO_COBRANCA") != QLatin1String("CO")) {
            inconsistencia(
                QStringLiteral("Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!"),
                titulo);
            continue;
        }
        if (!t.fieldByName("DATA_BAIXA").isNull()) {
            inconsistencia(QStringLiteral("Não é permitido gerar boleto de títulos liquidados!"), titulo);
            continue;
        }
        // A flag is used here, not an immediate continue, so that the account checks further down
        // can still add their own message. A title may end up with one line about its note and
        // another about its account.
        bool falhou = false;
        try {
            VerificaSituacaoNota();
        } catch (const std::exception& e) {
            inconsistencia(QString::fromUtf8(e.what()), titulo);
            falhou = true;
        }
        // The row's own history and instructions, not those of the title the window showed.
        const QVariant chave = titulo;
        // The three counts are added, so one row in any of the tables is enough: 0 + 1 + 0 gives 1
        // and the title has history.
        const bool historico =
            db::Query::scalar(
                QStringLiteral(
                    "SELECT (SELECT COUNT(*) FROM ZELTA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = :T) "
                    "+ (SELECT COUNT(*) FROM ZELTA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = :T) "
                    "+ (SELECT COUNT(*) FROM ZELTA_FIN.RECEBIMENTO_TITULO_CHEQUE "
                    "    WHERE SEQUENCIAL_TITULO_RECEBER = :T) FROM DUAL"),
                {{QStringLiteral("T"), chave}}, 0)
                .toInt() > 0;
        if (historico)
            throw Exception(
                QStringLiteral("Operação não permitida porque o título já possui histórico de recebimento. Por favor "
                               "utilize a opção Complementar!"));
        if (ValorModificadoAposBoleto(chave))
            throw Exception(
                QStringLiteral("Operação não permitida porque o valor original do título já foi modificado. Por favor "
                               "utilize a opção Substituir ou Complementar!"));
        const double conta = t.fieldByName("SEQ_CONTA_CORRESPONDENTE").isNull()
                                 ? numero("SEQUENCIAL_CONTA_CORRENTE")
                                 : numero("SEQ_CONTA_CORRESPONDENTE");
        // The title's own account is tested, not the value picked above, so a title with only a
        // correspondent filled is still reported as having no account. Written as a negation, the
        // test catches zero as well as negatives.
        if (!(numero("SEQUENCIAL_CONTA_CORRENTE") > 0)) {
            vErroHomologacao = false;
            inconsistencia(QStringLiteral("Não foi informado a Conta Corrente no Título a Receber!"), titulo);
            falhou = true;
        } else if (!VerificaHomologacaoBoleto(texto("NUMERO_CONTA"), false, conta, numero("ID_ESPECIE_COBRANCA"))) {
            vErroHomologacao = true;
            const QString numeroConta =
                db::Query::scalar(
                    QStringLiteral(
                        "SELECT NUMERO_CONTA FROM ZELTA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :C"),
                    {{QStringLiteral("C"), numero("SEQUENCIAL_CONTA_CORRENTE")}}, QString())
                    .toString();
            // The species is padded to five digits in the text, so species 42 reads 00042.
            inconsistencia(
                QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto para a conta \" ") + numeroConta +
                    QStringLiteral(" \", espécie de cobrança ") +
                    core::formatFloat(
                        QStringLiteral("00000"),
                        core::Decimal::fromVariant(t.fieldByName("ID_ESPECIE_COBRANCA").value())) +
                    QStringLiteral(
                        " e não será possível a emissão do boleto, por favor, contacte o administrador do sistema!"),
                titulo);
            falhou = true;
        }
        // Nothing has touched the slip window yet for a title that failed, so a window kept from
        // an earlier title remains usable for the next one.
        if (falhou) continue;
        try {
            // One window serves many titles. It is built for the first that needs it and again
            // after a failure has released it.
            if (!janela) {
                // A new dialog after a failure: the choices asked of the first title stand.
                const bool mostrou = vMostrouTelaImpressaoBoleto;
                janela = std::make_unique<TF_Titulo_Receber_Novo_Detalhe_Boleto>(browse_, this, this);
                vMostrouTelaImpressaoBoleto = mostrou;
            }
            janela->ImpressaoBoletoPelaTelaTituloReceber = true;
            // The window is reused, so it must be pointed at the current title on each pass,
            // before it is shown or its buttons are called.
            janela->setSequencialTitulo(titulo);
            if (!vMostrouTelaImpressaoBoleto) {
                // Set before the window is shown. If the first title fails inside showModal, the
                // next one still takes the path below and does not ask again.
                vMostrouTelaImpressaoBoleto = true;
                janela->HabilitaDesabilitaComponentes(browse_->BoletosNovos > 0);
                janela->showModal();
            } else {
                // The date, justification and value option are read from the browse and have to be
                // in the controls before the button handlers run. The handlers are called
                // directly, so the window is not shown for these titles.
                janela->edtDataBase->setDate(browse_->ImpressaoBoletoDataBase);
                janela->mmJustificativa->setPlainText(browse_->ImpressaoBoletoJustificativa);
                janela->setOpcaoValor(browse_->ImpressaoBoletoValorDocumento);
                // Only "V" views the slip; any other value, an empty one included, prints it.
                if (browse_->ImprimeVisualiza == QLatin1String("V"))
                    janela->B_VisualizaClick(nullptr);
                else
                    janela->B_ImprimeClick(nullptr);
                janela->close();
            }
        } catch (const std::exception& e) {
            // The failure is recorded against this title and the loop carries on with the next.
            // The window is dropped because it may have been left halfway through its work.
            inconsistencia(QString::fromUtf8(e.what()), titulo);
            janela.reset();
        }
    }
}

// True when the title has at least one slip and an instruction of the kind filtered here: one that
// changes field 'V', with complement 'N', and updates the title. Without a slip the EXISTS fails
// and the answer is false, whatever the instructions are. Both the single click and the batch use
// it to refuse a new slip.
bool TF_Titulo_Receber_Novo_Detalhe::ValorModificadoAposBoleto(const QVariant& titulo) {
    return db::Query::scalar(
               QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.INSTRUCAO_TITULO IT, ZELTA_FIN.INSTRUCAO_COBRANCA IC "
                              " WHERE IC.ID_INSTRUCAO_COBRANCA = IT.ID_INSTRUCAO_COBRANCA "
                              "   AND IT.SEQUENCIAL_TITULO_RECEBER = :T AND IC.CAMPO_MODIFICACAO = 'V' "
                              "   AND IC.TIPO_COMPLEMENTO = 'N' AND IC.ATUALIZA_TITULO = 1 "
                              "   AND EXISTS (SELECT 1 FROM ZELTA_FIN.TITULO_RECEBER_BOLETO B "
                              "                WHERE B.SEQUENCIAL_TITULO_RECEBER = IT.SEQUENCIAL_TITULO_RECEBER)"),
               {{QStringLiteral("T"), titulo}}, 0)
               .toInt() > 0;
}

void TF_Titulo_Receber_Novo_Detalhe::btnVisualizaBoletoClick() {
    // Reset before anything else, because a batch may have left it on. VerificaSituacaoNota then
    // answers with a dialog, and a "yes" to the question below opens the window for this title and
    // not a batch.
    ImpressaoBoletoPelaTelaTituloReceber = false;
    if (!btnVisualizaBoleto->isEnabled()) return;
    // A query that is not open is treated like one without slips, and the user is offered the
    // generation.
    if (!qryTituloReceberBoleto.active() || qryTituloReceberBoleto.isEmpty()) {
        if (ui::Dialogs::messageDlg(kSemBoleto, ui::mtWarning, ui::mbYesNo) == ui::mrYes) btnNovoBoletoClick();
        return;
    }
    VerificaSituacaoNota();
    TF_eDocImpressaoBoleto documento(this);
    documento.ImpressaoBoletoPelaTelaTituloReceber = false;
    documento.Empresa = campo("CODIGO_EMPRESA").asFloat();
    documento.ImprimeBoletoGerado(campo("SEQUENCIAL_TITULO_RECEBER").asFloat(), true);
}

// The newest slip e-mailed to the customer: the notice window prepared for
// the title's entity with its tags, the slip attached, the company's template
// when it sends slips by e-mail.
void TF_Titulo_Receber_Novo_Detalhe::btnEnviaClick() {
    if (!btnEnvia->isEnabled()) return;
    if (!qryTituloReceberBoleto.active() || qryTituloReceberBoleto.isEmpty()) {
        if (ui::Dialogs::messageDlg(kSemBoleto, ui::mtWarning, ui::mbYesNo) == ui::mrYes) btnNovoBoletoClick();
        return;
    }
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja Gerar Notificação para o Título Selecionado?"),
                                ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return;
    const double titulo = campo("SEQUENCIAL_TITULO_RECEBER").asFloat();
    QString caminho;
    {
        // The print object is needed only to obtain the path, so it ends with this block. The file
        // itself must outlive it, as its size is read and it is attached further down.
        TF_eDocImpressaoBoleto documento(this);
        caminho = documento.carregarBoleto(titulo);
    }
    if (caminho.isEmpty())
        throw Exception(QStringLiteral("Não foi possível ler o boleto gerado do título. Por favor verifique!"));
    // The bare file name is what the message tag and the attachment show; the full path is kept
    // for reading the file.
    const QString arquivo = QFileInfo(caminho).fileName();

    TEntidade entidade;
    entidade.idEntidade = campo("ID_ENTIDADE").value();
    auto empresaCliente = [&] {
        for (const char* tag : {"EMPRESA_CNPJ", "EMPRESA_RAZAO_SOCIAL", "EMPRESA_ENDERECO", "EMPRESA_CEP", "EMPRESA_UF",
                                "EMPRESA_CIDADE"})
            entidade.adicionarTag(u'<' + QString::fromLatin1(tag) + u'>', campo(tag).value());
        entidade.adicionarTag(QStringLiteral("<LISTA_ANEXO>"), arquivo);
        entidade.adicionarTag(QStringLiteral("<CLIENTE_CNPJ>"), campo("CLIENTE_CNPJ").value());
        entidade.adicionarTag(QStringLiteral("<CLIENTE_RAZAO_SOCIAL>"), campo("RAZAO_SOCIAL_CLIENTE").value());
    };
    empresaCliente();
    // The customer's position and the remittance are filled by the mailer's own templates.
    for (const char* tag :
         {"CLIENTE_LISTA_ATRASADOS", "CLIENTE_TOTAL_ATRASADOS", "CLIENTE_LISTA_VENCER", "CLIENTE_TOTAL_VENCER",
          "CLIENTE_LISTA_ABERTOS", "CLIENTE_TOTAL_ABERTOS", "CLIENTE_LIMITE_CREDITO", "CLIENTE_SALDO_LIMITE_CREDITO",
          "DATA_REMESSA", "CONTA_REMESSA", "AGENCIA_REMESSA", "CLIENTE_TITULOS_VENCIMENTO_DIA"})
        entidade.adicionarTag(u'<' + QString::fromLatin1(tag) + u'>', QString());
    empresaCliente();
    entidade.adicionarTag(QStringLiteral("<RAZAO_SOCIAL_REPRESENTANTE>"), campo("RAZAO_SOCIAL_REPRESENTANTE").value());
    entidade.adicionarTag(QStringLiteral("<TITULO_NUMERO_NOTA>"), campo("NOTA_SAIDA").value());
    const QVariant vencimento = campo("DATA_VENCIMENTO").value();
    // A title without a due date gives an empty tag; otherwise only the date part is written,
    // without the time.
    entidade.adicionarTag(QStringLiteral("<TITULO_DATA_VENCIMENTO>"),
                          vencimento.isNull() ? QString() : core::dateToStr(vencimento.toDateTime().date()));

    auto notify = std::make_unique<TF_Notify>(this);
    // The map holds a single entry, keyed by the entity's id as text. The entity is copied into it
    // here, so its tags must be complete by this point.
    notify->gerenciarNotificacoes(1, QStringLiteral("ZELTA_VEN.ENTIDADE"),
                                  {{QString::number(entidade.idEntidade.toLongLong()), entidade}},
                                  campo("CODIGO_EMPRESA").asFloat(), true);
    TAnexo anexo;
    anexo.caminhoArquivo = caminho;
    anexo.nomeArquivo = arquivo;
    anexo.tamanhoArquivo = TF_Notify::getTamanhoArquivoFormatado(caminho);
    notify->adicionarAnexo(anexo, 0);
    const QVariant empresa = campo("CODIGO_EMPRESA").value();
    // A company without a parameter row falls back to 0 and so uses no template; only the value 1
    // turns it on.
    const bool enviaEmail =
        db::Query::scalar(
            QStringLiteral("SELECT ENVIAR_EMAIL_BOLETO FROM ZELTA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :E"),
            {{QStringLiteral("E"), empresa}}, 0)
            .toInt() == 1;
    if (enviaEmail) {
        db::Query modelo(DataBaseName());
        modelo.open(QStringLiteral("SELECT A.ASSUNTO, A.MENSAGEM FROM ZELTA.AUTO_TEXTO A, ZELTA_FIN.PARAMETROS P "
                                   " WHERE A.ID_AUTO_TEXTO = P.ID_AUTO_TEXTO AND P.CODIGO_EMPRESA = :E "
                                   "   AND A.ID_PROCESSO_NOTIFICACAO = 1"),
                    {{QStringLiteral("E"), empresa}});
        // When no template matches the company, the subject and message stay as
        // gerenciarNotificacoes left them. The subject is replaced, while the message is appended
        // after any text already present.
        if (!modelo.isEmpty()) {
            notify->edtAssunto->setText(modelo.fieldByName("ASSUNTO").asString());
            notify->meMensagens->appendPlainText(modelo.fieldByName("MENSAGEM").asString());
        }
    }
    // The window is shown last, once the recipient, attachment and text are in place, and is
    // destroyed after it closes.
    notify->showModal();
}

namespace {

const QString kSemBoletoComplemento =
    QStringLiteral("Não é permitido gerar um complemento se não foi gerado boleto! Por favor, verifique!");

} // namespace

// Whether the title itself was made by a substitute or complementary slip.
bool TF_Titulo_Receber_Novo_Detalhe::OriginadoDeBoleto() {
    return db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.ITEM_CONVERSAO_RECEBER "
                                            "WHERE SEQUENCIAL_TITULO_DESTINO = :T AND ORIGEM = 'B'"),
                             {{QStringLiteral("T"), campo("SEQUENCIAL_TITULO_RECEBER").value()}}, 0)
               .toInt() > 0;
}

// The complementary (or substitute) window on the title; afterwards the
// title's open value is read again and the window shown anew.
void TF_Titulo_Receber_Novo_Detalhe::AbreBoletoComplementar(const QString& origem) {
    // Declared before the window, so it runs after the window has been destroyed and the value it
    // reads includes what was done there. It runs whether the user confirmed or cancelled.
    auto releitura = qScopeGuard([this] {
        db::Query& t = browse_->Q_Titulo_Receber;
        // A record that is only being browsed has to enter edit state before the field is
        // assigned; one already being edited or inserted is left as it is.
        if (t.state() == db::State::Browse) t.edit();
        campo("VALOR_ABERTO").setValue(db::Query::scalar(
            QStringLiteral("SELECT ZELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(SEQUENCIAL_TITULO_RECEBER, SYSDATE) "
                           "FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :T"),
            {{QStringLiteral("T"), campo("SEQUENCIAL_TITULO_RECEBER").value()}}));
        FormShow(this);
    });
    auto janela = std::make_unique<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>(browse_, this, this);
    // The same window serves both operations: "C" comes from btnComplementarClick and "S" from
    // btnSubstituirBoletoClick. It must be set before the window is shown.
    janela->v_origem_processo = origem;
    janela->showModal();
}

// The callers read the result as a code, not as a yes or no: 1 lets the slip go on and 0 means the
// withdrawal instruction is missing. The substitute click also handles values other than these
// two.
int TF_Titulo_Receber_Novo_Detalhe::PossuiRetiradaBanco() {
    return db::Query::scalar(QStringLiteral("SELECT ZELTA_FIN.PKG_TITULO_RECEBER.POSSUI_RETIRADA_BANCO(:T) FROM DUAL"),
                             {{QStringLiteral("T"), campo("SEQUENCIAL_TITULO_RECEBER").value()}}, 0)
        .toInt();
}

// Used just to name the expected instruction in the refusal messages; a company without a
// parameter row leaves the parentheses empty.
QString TF_Titulo_Receber_Novo_Detalhe::InstrucaoRetirada() {
    return db::Query::scalar(QStringLiteral("SELECT CODIGO_INSTRUCAO_CANCELAMENTO FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E"),
                             {{QStringLiteral("E"), campo("CODIGO_EMPRESA").value()}}, QString())
        .toString();
}

// The title must have a slip, a note that passes, an origin other than another slip, payment
// history, withdrawal code 1 and an updated value above zero. The checks run in that order, and
// the first to fail decides the message.
void TF_Titulo_Receber_Novo_Detalhe::btnComplementarClick() {
    if (!btnComplementar->isEnabled()) return;
    if (!qryTituloReceberBoleto.active() || qryTituloReceberBoleto.isEmpty()) {
        Informa(kSemBoletoComplemento);
        return;
    }
    VerificaSituacaoNota();
    if (OriginadoDeBoleto()) {
        ui::Dialogs::messageDlg(QStringLiteral("Não é permitido gerar um Boleto Complementar de um Título que foi originado de um "
                                               "Boleto Substituto ou Complementar! "),
                                ui::mtError, ui::mbOK);
        zelta::abort();
    }
    // This is the reverse of the test in btnSubstituirBoletoClick: with history the slip is
    // complementary, without it the slip is a substitute.
    if (!Q_Baixa.active() || Q_Baixa.isEmpty()) {
        Informa(QStringLiteral(
            "Operação não permitida porque o título não possui histórico de recebimento! Por favor utilize a opção Substituir!"));
        return;
    }
    if (PossuiRetiradaBanco() == 1 && campo("VALOR_ATUALIZADO").asDecimal() > core::Decimal(0)) {
        AbreBoletoComplementar(QStringLiteral("C"));
        return;
    }
    // One text covers both remaining causes. Code 1 with an updated value of 0 ends here just as
    // code 0 with a value of 150 does.
    Informa(QStringLiteral("Operação não permitida! O título não possui a instrução (") + InstrucaoRetirada() +
            QStringLiteral(") de retirada do banco, ou já está baixado. Por favor verifique!"));
}

void TF_Titulo_Receber_Novo_Detalhe::btnSubstituirBoletoClick() {
    if (!btnSubstituirBoleto->isEnabled()) return;
    if (!qryTituloReceberBoleto.active() || qryTituloReceberBoleto.isEmpty()) {
        Informa(kSemBoletoComplemento);
        return;
    }
    VerificaSituacaoNota();
    if (OriginadoDeBoleto()) {
        ui::Dialogs::messageDlg(QStringLiteral("Não é permitido gerar um Boleto Substituto de um Título que foi originado de um "
                                               "Boleto Substituto ou Complementar! "),
                                ui::mtError, ui::mbOK);
        zelta::abort();
    }
    if (Q_Baixa.active() && !Q_Baixa.isEmpty()) {
        Informa(QStringLiteral(
            "Operação não permitida porque o título já possui histórico de recebimento. Por favor utilize a opção Complementar!"));
        return;
    }
    // Both values are read once, so the tests that follow all judge the same answer.
    const int retirada = PossuiRetiradaBanco();
    const core::Decimal atualizado = campo("VALOR_ATUALIZADO").asDecimal();
    if (retirada == 1 && atualizado > core::Decimal(0)) {
        AbreBoletoComplementar(QStringLiteral("S"));
        return;
    }
    // Code 0 passes on to the message about the missing instruction. With code 1 and a value of
    // exactly 0, the title is reported as already written off.
    if (retirada != 0) {
        if (atualizado == core::Decimal(0))
            Informa(QStringLiteral("Operação não permitida porque o título já foi baixado. Por favor verifique!"));
        return;
    }
    Informa(QStringLiteral("Operação não permitida! O título não possui a instrução (") + InstrucaoRetirada() +
            QStringLiteral(") de retirada do banco. Por favor verifique!"));
}

} // namespace zelta
