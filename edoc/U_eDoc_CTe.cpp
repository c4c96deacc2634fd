/*
 * Takes the selected CT-e bills to the manager service and back: they are checked, written as TX2
 * text and posted, and the reply line is read into a TRetornoManager whose situation letter
 * decides the state stored in ZELTA_FIS.CTE. The states are D typing, P processing, A authorised,
 * C cancelled and G denied. A bill goes to P before its text is posted, so a send that breaks off
 * leaves it where Resolve accepts it; only Resolve lets a D reply discard the bill at the manager
 * and return it to typing. Both routes check the selection through ZELTA.CLAUSULA_IN, which must
 * already hold its ids under key 1. InstalaCTe ties the routines to the CT-e page, and its
 * handlers build a new TCTeEdoc per action, so state that must outlast a click belongs to the
 * window or the database.
 */
#include "edoc/U_eDoc_CTe.h"

#include "edoc/FormaEmissaoDocumento.h"
#include "edoc/PaginaDocumentoManager.h"
#include "edoc/U_ManagerEdoc.h"
#include "edoc/U_ManagerLeitura.h"
#include "edoc/U_eDoc_DesfazerFaturamento.h"
#include "edoc/U_eDoc_EnvioNFe.h"
#include "edoc/U_eDoc_SupplierPay.h"
#include "frame/U_ZELTA.h"
#include "frame/XmlGuardado.h"
#include "platform/core/Exception.h"
#include "platform/db/GuardedWrite.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LogPane.h"
#include "platform/ui/Timer.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>

// The CT-e pages: modes and status, the send (a lot below 4.00, one request
// per CT-e in 4.00), the replies applied to ZELTA_FIS.CTE and Resolve.

namespace zelta {

namespace {

const QColor kVerde = QColor(Qt::darkGreen);
const QColor kVermelho = QColor(Qt::red);
const QString kTipo = QStringLiteral("cte");

// The manager's paths are built from the document type and an operation name, so the calls here
// differ only in the operation: envia, consulta, resolve, descarta, xml, modo or status.
QString caminho(const QString& operacao) { return TConexaoManagerEdoc::caminho(kTipo, operacao); }

using manager::antesDe;
using manager::depoisDe;
using manager::ItemSelecao;
using manager::limpaStatus;
QList<ItemSelecao> itensSelecao(db::Query& selecao) {
    return manager::itensSelecao(selecao, "ID_CTE", "NUMERO_DOCUMENTO");
}

// Counts by id alone, without the state or key conditions of the updates. It goes to
// requireWritten beside the executed update, so a bill that exists but was kept out by a condition
// can be told from one that is not there.
const QString kContaCTe = QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIS.CTE WHERE ID_CTE = :p_id_cte");

// Gives an empty text when the company has no parameter row or no version. transmitirCTe compares
// the result with "4.00" exactly, so an empty version takes the lot road.
QString versaoCTe(int empresa) {
    return db::Query::scalar(QStringLiteral("SELECT VERSAO_CTE_MODAL FROM ZELTA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = :E"),
                             {{QStringLiteral("E"), empresa}})
        .toString()
        .trimmed();
}

} // namespace

// Used on the plate and owner states of the vehicles before a send. Lower case is accepted, but
// blanks are not removed here, so callers trim first.
bool ufValidaCTe(const QString& uf) {
    // An absent state is no error: a vehicle without an owner state passes.
    if (uf.isEmpty()) return true;
    // The states stand side by side without separators, two letters each, so a real one starts at
    // an even 0-based index. "SE" is found at 26 and passes; "AS", found at 25 across "BA" and
    // "SE", does not. A new entry must keep the two-letter step.
    static const QString ufs = QStringLiteral("SPMGRJRSSCPRESDFMTMSGOTOBASEALPBPEMARNCEPIPAAMAPFNACRRRO");
    const QString u = uf.toUpper();
    // Two letters exactly: "SPM" holds "SP" but names no state.
    if (u.size() != 2) return false;
    // Only pairs that start at an odd position (1-based) are states: "PM" in "SPMG" is not one.
    for (qsizetype p = ufs.indexOf(u); p >= 0; p = ufs.indexOf(u, p + 1))
        if (p % 2 == 0) return true;
    // Reached when the pair is nowhere in the list or was found only across two neighbouring
    // states.
    return false;
}

// Turns one line of the manager's consultation into a reply. The leading fields are consumed by
// lerCamposConsulta in the order the "Campos" parameter asked for them, so that list and this
// reading must change together.
TRetornoManager lerRetornoCTe(const QString& linha, double idCte, const QString& delimitador) {
    TRetornoManager r;
    r.id_documento = idCte;
    TCortaCampos campos(linha, delimitador);
    const QString situacao = lerCamposConsulta(campos, r).trimmed().toUpper();
    r.protocolo = r.protocolo.trimmed();
    // Positions follow the 44-digit access key: state 2, year and month 4, CNPJ 14, model 2,
    // series 3, number 9, then the emission form. The model therefore starts at index 20 and the
    // form at 34. With a shorter or empty key, mid() gives an empty text.
    r.formaEmissao = r.chaveAcesso.mid(34, 1);
    r.modeloDocumento = r.chaveAcesso.mid(20, 2);
    // What is left after the fields is the authorised XML. It is taken as one piece and not as a
    // field, so a delimiter inside the XML does not cut it. The consultation by key does not ask
    // for the XML, and gravarXMLCTe then fetches it.
    if (const QString& resto = campos.resto(); !resto.trimmed().isEmpty()) {
        QString xml = resto.mid(9);
        const QString fim = QStringLiteral("</cteProc>");
        const qsizetype p = xml.indexOf(fim);
        // Anything after the closing tag is dropped and the tag itself is kept; without the tag
        // the text stays as it came.
        if (p >= 0) xml = xml.left(p + fim.size());
        r.xmlDestinatario = xml;
    }
    // The manager's word becomes the one-letter situation that aplicarRetornoCTe tests. The
    // function also receives descricaoRetorno, so this must come after the fields have been read.
    r.situacao = letraSituacaoManager(situacao, r.descricaoRetorno, false, false);
    // The raw line is kept because resolverCTe looks in it for a rejection that the letter alone
    // may not show.
    r.retorno_completo = linha;
    return r;
}

// The log callback holds a pointer to this object, so tx2_ must not be made to log once the object
// is gone.
TCTeEdoc::TCTeEdoc(TF_eDoc& janela) : janela_(janela), tx2_(std::make_shared<TDataModule_TX2CTe>()) {
    tx2_->log = [this](const QString& linha, bool vermelho) { janela_.exibirLog(linha, vermelho ? kVermelho : QColor(Qt::black)); };
}

// --- Modes and status ------------------------------------------------------------------

void TCTeEdoc::carregarModosCTe() {
    QComboBox* modos = janela_.comboModo;
    // Clearing and refilling a combo changes its index. With its signals blocked, nothing
    // connected to the combo takes that for a mode chosen by the user.
    const QSignalBlocker bloqueio(modos);
    modos->clear();
    // The order is a contract: formaEmissaoCTe and validarStatusCTe work by these indexes, and
    // other code here tests index 1 for FS-DA. A new mode goes at the end or means changing them
    // all.
    modos->addItems({QStringLiteral("Normal"), QStringLiteral("FS-DA"), QStringLiteral("SVC-RS"), QStringLiteral("SVC-SP")});
    modos->setCurrentIndex(0);
    lembrarIndiceModo(modos, 0);
    // FS-DA is disabled rather than removed for a company that may not use it, so SVC-RS and
    // SVC-SP keep indexes 2 and 3.
    if (!permiteContingenciaFSDA(janela_.codigoEmpresaJanela())) desabilitarItemModo(modos, 1, true);
}

// Maps the combo to the emission form code of the CT-e layout. For example, SVC-RS at index 2
// gives code 7; an index outside 1 to 3, including -1 for no choice, gives Normal, code 1.
TFormaEmissao TCTeEdoc::formaEmissaoCTe() const {
    // When the formaEmissao function is set, its answer is used whole and neither the combo nor
    // the reason on the window is read.
    if (formaEmissao) return formaEmissao();
    TFormaEmissao forma;
    switch (janela_.comboModo->currentIndex()) {
    case 1: forma.codigo = 5; forma.descricao = QStringLiteral("FS-DA"); break;
    case 2: forma.codigo = 7; forma.descricao = QStringLiteral("SVC-RS"); break;
    case 3: forma.codigo = 8; forma.descricao = QStringLiteral("SVC-SP"); break;
    default: forma.codigo = 1; forma.descricao = QStringLiteral("Normal"); break;
    }
    forma.MotivoContingencia = janela_.motivoContingencia();
    return forma;
}

// Asks the manager to change its mode, then brings the window into line with the answer. Failures
// end in a dialog here, while an Abort goes on to the caller.
void TCTeEdoc::alterarModoCTe(const QString& modo) {
    try {
        janela_.RichProgresso->clear();
        janela_.exibirLog(QStringLiteral("Solicitando alteração de modo ..."));
        // The manager takes the mode without the hyphen: "SVC-RS" goes out as "SVCRS", the same
        // spelling validarStatusCTe looks for in the status reply.
        const QString resposta = janela_.conexaoManager.get(
            caminho(QStringLiteral("modo")), {{QStringLiteral("Modo"), QString(modo).remove(u'-').trimmed()}});
        janela_.exibirLog(QStringLiteral("recuperando retorno ..."));
        janela_.conexaoManager.validaException(resposta);
        janela_.validarModo(resposta);
        // Remembered only after the reply has been validated, so a refused change does not replace
        // the last index that was good.
        lembrarIndiceModo(janela_.comboModo, janela_.comboModo->currentIndex());
        // FS-DA is issued on security paper without the authority's service, so its status is not
        // asked for. In the other modes a failing status query is reported as a problem with the
        // change, because it runs inside the same try.
        if (janela_.comboModo->currentIndex() != 1) consultarStatusServicoCTe();
        if (modo.toUpper() != QLatin1String("FS-DA")) {
            janela_.GroupBoxMotivoContingencia->setVisible(false);
            ui::Dialogs::messageDlg(QStringLiteral("Modo de Emissão alterado com sucesso para ") + modo, ui::mtInformation, ui::mbOK);
        } else {
            janela_.GroupBoxMotivoContingencia->setVisible(true);
            ui::Dialogs::messageDlg(QStringLiteral("Modo de Emissão alterado com sucesso para Contingência ") + modo +
                                        QStringLiteral("\rInforme o Motivo da Contingência."),
                                    ui::mtInformation, ui::mbOK);
        }
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        ui::Dialogs::messageDlg(QStringLiteral("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r") +
                                    ui::exceptionMessage(e),
                                ui::mtError, ui::mbOK);
    }
}

void TCTeEdoc::consultarStatusServicoCTe(bool mantemLog) {
    // The button doubles as the lock: while it is disabled, a call returns without asking the
    // manager, so repeated requests do not pile up. isEnabledTo looks at the button and its
    // parents below the window, so a window that is itself disabled does not block the check.
    if (!janela_.B_Atualiza->isEnabledTo(&janela_)) return;
    janela_.B_Atualiza->setEnabled(false);
    if (!mantemLog) janela_.exibirLog(QStringLiteral("Consultando Status do Serviço..."));
    const QString resposta = janela_.conexaoManager.get(caminho(QStringLiteral("status")));
    // An expired certificate ends the check before the labels are updated and before the timer is
    // started.
    if (janela_.verificaCertificadoVencido(resposta)) return;
    janela_.conexaoManager.validaException(resposta);
    validarStatusCTe(resposta);
    // With mantemLog the check runs quietly: it neither writes its own line nor wipes the messages
    // already on the pane.
    if (!mantemLog) janela_.RichProgresso->clear();
    janela_.TimerAtualizaStatus->setEnabled(true);
}

// Cuts the labels and the mode out of one text by its markers, so their order in the reply
// matters: AMBIENTE, MODOATUAL, SCAN, NORMAL, then the statistics heading.
void TCTeEdoc::validarStatusCTe(const QString& resposta) {
    janela_.lblAmbiente->setText(limpaStatus(antesDe(depoisDe(resposta, QStringLiteral("AMBIENTE=")), QStringLiteral("MODOATUAL"))));
    const QString modoAtual = depoisDe(resposta, QStringLiteral("MODOATUAL="));
    // Only the first ten characters after the marker are searched. The reply holds the word NORMAL
    // again further on, as a marker, and a search of the whole text would match it in any mode.
    const QString inicio = modoAtual.left(10).toUpper();
    static const QList<std::pair<QString, int>> modos{{QStringLiteral("NORMAL"), 0}, {QStringLiteral("FSDA"), 1},
                                                      {QStringLiteral("SVCRS"), 2}, {QStringLiteral("SVCSP"), 3}};
    for (const auto& [palavra, indice] : modos) {
        if (!inicio.contains(palavra)) continue;
        // The combo may not be filled yet, or may belong to a shorter list; the index is then left
        // as it is.
        if (indice < janela_.comboModo->count()) {
            // The combo is only following the manager here. With signals live, the new index could
            // be taken as a request to change the mode.
            const QSignalBlocker bloqueio(janela_.comboModo);
            janela_.comboModo->setCurrentIndex(indice);
            lembrarIndiceModo(janela_.comboModo, indice);
        }
        break;
    }
    // Decided by the combo and not by the word found, so the box for the reason is also right when
    // the reply named no known mode.
    janela_.GroupBoxMotivoContingencia->setVisible(janela_.comboModo->currentIndex() == 1);
    janela_.lblSituacaoScan->setText(limpaStatus(antesDe(depoisDe(resposta, QStringLiteral("SCAN=")), QStringLiteral("NORMAL="))));
    // NORMAL= is looked for only in the text after SCAN=, so nothing written before that marker
    // can be taken for the normal service's status.
    janela_.lblSituacaoSefaz->setText(
        limpaStatus(antesDe(depoisDe(depoisDe(resposta, QStringLiteral("SCAN=")), QStringLiteral("NORMAL=")), QStringLiteral("[Estatística]"))));
}

// --- Send -----------------------------------------------------------------------------------

void TCTeEdoc::enviarCTe(db::Query& selecao) {
    try {
        if (!validarSelecaoEnvioCTe(selecao, QStringLiteral("E"))) return;
        if (!selecao.isEmpty()) consultarStatusServicoCTe();
        janela_.RichProgresso->clear();
        transmitirCTe(selecao);
        janela_.exibirLog(QString());
        // The list shows the situations the send left, the sent bills still ticked.
        remarcarSelecaoCTe(selecao);
    } catch (const Abort&) {
        // The failure may have come after some bills were already put in processing, so the list
        // is reloaded here too and shows what the database now holds.
        remarcarSelecaoCTe(selecao);
        throw;
    } catch (const std::exception& e) {
        remarcarSelecaoCTe(selecao);
        janela_.exibirLog(ui::exceptionMessage(e), kVermelho);
    }
}

// Operation "E" asks for closed bills in typing; any other value, such as the "R" of Resolve, asks
// for closed bills in processing. The user is told of a refusal by a dialog, and the caller only
// has to stop.
bool TCTeEdoc::validarSelecaoEnvioCTe(db::Query& selecao, const QString& operacao) {
    const bool envio = operacao == QLatin1String("E");
    if (selecao.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Selecione um CTe para prosseguir! "), ui::mtWarning, ui::mbOK);
        return false;
    }
    // Looks for a bill that does not fit, and a null MIN means there is none. On a send, a
    // selection with bill 10 in D and bill 11 in P returns 11 and is refused whole. A null state
    // counts as typing and a null FECHADO as still open.
    const QVariant fora = db::Query::scalar(
        QStringLiteral("SELECT MIN(ID_CTE) FROM ZELTA_FIS.CTE"
                       " WHERE ID_CTE IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 1)"
                       "   AND (NVL(SITUACAO, 'D') <> :SITUACAO OR NVL(FECHADO, 0) = 0)"),
        {{QStringLiteral("SITUACAO"), envio ? QStringLiteral("D") : QStringLiteral("P")}});
    if (!fora.isNull()) {
        ui::Dialogs::messageDlg(envio ? QStringLiteral("Atenção! Somente é permitido enviar CTe fechado e em Digitação!\r"
                                                       "Utilize o botão resolver caso tenha CTe em Processamento.")
                                      : QStringLiteral("Atenção! Somente é permitido resolver CTe em Processamento!\r"
                                                       "Utilize o botão enviar caso tenha CTe em Digitação."),
                                ui::mtWarning, ui::mbOK);
        return false;
    }
    // The invoice check applies only when the window's Q_VerificaFat_NFe_CTe is open and has rows.
    // It looks at the first invoice of the first selected bill, and a bill without linked invoices
    // passes.
    if (envio && janela_.Q_VerificaFat_NFe_CTe.active() && !janela_.Q_VerificaFat_NFe_CTe.isEmpty()) {
        selecao.first();
        db::Query nota(DataBaseName());
        nota.sql().setText(QStringLiteral(
            "SELECT NF.SITUACAO, NF.NUMERO_DOCUMENTO\n"
            "  FROM ZELTA_FIS.CTE_VIAGEM_PEDIDO VP, ZELTA_MAT.NOTA_SAIDA NS, ZELTA_NFE.NOTA_FISCAL NF\n"
            " WHERE NS.SEQUENCIAL_NOTA_SAIDA = VP.SEQUENCIAL_NOTA_SAIDA\n"
            "   AND NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL\n"
            "   AND VP.ID_CTE = :ID_CTE\n"
            " ORDER BY VP.ID_CTE_VIAGEM_PEDIDO"));
        nota.open({{QStringLiteral("ID_CTE"), selecao.fieldByName("ID_CTE").asFloat()}});
        if (!nota.isEmpty() && nota.fieldByName("SITUACAO").asString() != QLatin1String("A")) {
            ui::Dialogs::messageDlg(QStringLiteral("Atenção! O(s) CTe(s) possuem NFe(s) que ainda não foram Autorizadas!\rVerifique: \r") +
                                        QStringLiteral("CTe ") + selecao.fieldByName("NUMERO_DOCUMENTO").asString() +
                                        QStringLiteral(" - NFe ") + nota.fieldByName("NUMERO_DOCUMENTO").asString(),
                                    ui::mtWarning, ui::mbOK);
            return false;
        }
    }
    // Code 5 is FS-DA, the form whose reason the user types on the window. A reason made only of
    // blanks counts as missing.
    if (envio && formaEmissaoCTe().codigo == 5 && janela_.motivoContingencia().trimmed().isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Informe o motivo da Contingência para prosseguir! "), ui::mtWarning, ui::mbOK);
        return false;
    }
    return true;
}

// Checks the values the TX2 text will carry before the bill is changed in any way. The errors are
// gathered and shown together, so the clerk can correct them in one go, and one red line is enough
// to keep the result false.
bool TCTeEdoc::validarTagsCTe(const QString& numero, int idCte) {
    QStringList vermelhas;
    const QString prefixo = QStringLiteral("ERRO TAG CTe ") + numero;
    db::Query& veiculos = tx2_->Q_TagsCTeVeiculos;
    {
        veiculos.close();
        // The query belongs to tx2_ and serves bill after bill. The guard closes it on an
        // exception as well, so the next bill does not start from an open result.
        auto fecha = qScopeGuard([&veiculos] { veiculos.close(); });
        veiculos.open({{QStringLiteral("id_cte"), idCte}});
        if (veiculos.isEmpty())
            janela_.exibirLog(QStringLiteral("ERRO CTE: ") + numero + QStringLiteral(". É necessário informar um veículo."));
        for (veiculos.first(); !veiculos.eof(); veiculos.next()) {
            const QString placa = veiculos.fieldByName("PLACA_334").asString();
            // The limit is on characters, not on weight: "999999" passes, while "1000000" has
            // seven and is refused.
            if (veiculos.fieldByName("CAPKG_336").asString().size() > 6)
                vermelhas << prefixo + QStringLiteral(".O campo Capacidade (KG) do Veículo ") + placa +
                                 QStringLiteral(" ultrapassou 6 caracteres.");
            if (!ufValidaCTe(veiculos.fieldByName("UF_342").asString().trimmed()))
                vermelhas << prefixo + QStringLiteral(".O campo UF Placa do Veículo ") + placa + QStringLiteral(" está incorreto.");
            if (!ufValidaCTe(veiculos.fieldByName("UF_349").asString().trimmed()))
                vermelhas << prefixo + QStringLiteral(".O campo UF do Proprietário do Veículo ") + placa +
                                 QStringLiteral(" está incorreto.");
        }
    }
    db::Query& cabecalho = tx2_->Q_TagsCTe;
    {
        cabecalho.close();
        auto fecha = qScopeGuard([&cabecalho] { cabecalho.close(); });
        // The tags are read only to be checked here, so hashCSRT is given as null.
        cabecalho.open({{QStringLiteral("id_cte"), idCte}, {QStringLiteral("hashCSRT"), QVariant()}});
        const auto vazio = [&](const char* campo) {
            return cabecalho.fieldByName(campo).asString().trimmed().isEmpty();
        };
        const QString base = prefixo + QStringLiteral(".O campo Base de Cálculo ICMS deverá ser preenchido.");
        const QString aliquota = prefixo + QStringLiteral(".O campo Alíquota ICMS deverá ser preenchido.");
        const QString valor = prefixo + QStringLiteral(".O campo Valor Imposto ICMS deverá ser preenchido.");
        if (!cabecalho.isEmpty()) {
            // The three blocks below stand for alternative ICMS groups. A group is checked only
            // when its CST is filled, so a bill taxed under one of them is not asked for the
            // values of the others.
            if (!vazio("CST_609")) {
                if (vazio("VBC_610")) vermelhas << base;
                if (vazio("PICMS_611")) vermelhas << aliquota;
                if (vazio("VICMS_612")) vermelhas << valor;
            }
            if (!vazio("CST_613")) {
                // A zero reduction counts as missing in this group, and the comparison is with the
                // text "0.00" just as the query returns it.
                const QString reducao = cabecalho.fieldByName("PREDBC_614").asString().trimmed();
                if (reducao.isEmpty() || reducao == QLatin1String("0.00"))
                    vermelhas << prefixo + QStringLiteral(".O campo Alíquota Redução ICMS deverá ser preenchido.");
                if (vazio("VBC_615")) vermelhas << base;
                if (vazio("PICMS_616")) vermelhas << aliquota;
                if (vazio("VICMS_617")) vermelhas << valor;
            }
            if (!vazio("CST_619")) {
                if (vazio("VBCSTRET_620")) vermelhas << base;
                if (vazio("VICMSSTRET_621")) vermelhas << valor;
                if (vazio("PICMSSTRET_622")) vermelhas << aliquota;
            }
        }
    }
    if (vermelhas.isEmpty()) return true;
    janela_.exibirLog(QString(), kVermelho);
    for (const QString& linha : vermelhas) janela_.exibirLog(linha, kVermelho);
    return false;
}

// Sends the bills and returns the last reply it read; in the 4.00 road that is the last authorised
// one. The result stays empty when nothing was sent or nothing came back.
TRetornoManager TCTeEdoc::transmitirCTe(db::Query& selecao) {
    TConexaoManagerEdoc& conexao = janela_.conexaoManager;
    // With automatic numbering on in the manager, the number and key could differ from those
    // already stored for the bill, so nothing is touched before this check.
    if (janela_.numeracaoAutomaticaManager(QStringLiteral("CTE")) == QLatin1String("1"))
        throw Exception(QStringLiteral("Atenção! Operação não permitida!\r    O ducumento CT-e está com numeração\r"
                                       "      automática ativa no ManagerEdoc."));
    // A copy of ids, keys and numbers is taken first, because the selection query is closed and
    // reopened further down.
    const QList<ItemSelecao> itens = itensSelecao(selecao);
    const int empresa = janela_.codigoEmpresaJanela();
    TRetornoManager retorno;
    // Steps for one bill: check, record the emission form, move to P, generate the text, append it
    // to the list. A bill that fails the check returns false before anything is written to the
    // database. An exception in a later step is not caught here and ends the whole send.
    const auto prepara = [&](const ItemSelecao& item, const QString& nome, QStringList& lista) {
        if (!validarTagsCTe(nome, int(item.id))) return false;
        TCTe registro;
        registro.id_cte = int(item.id);
        registro.chave_acesso = item.chave;
        setarFormaEmissaoCTe(registro);
        setarSituacaoCTeProcessamento(item.id);
        tx2_->gerarTX2CTe(registro);
        lista << registro.CTe;
        return true;
    };
    const auto gravaFormaDeNovo = [&](double id) {
        try {
            TCTe registro;
            registro.id_cte = int(id);
            setarFormaEmissaoCTe(registro);
        } catch (const std::exception&) {
            // The form is recorded again only to keep it beside the reply; the reply's error is what the clerk sees.
        }
    };

    // Any version but "4.00", an empty one included, goes as a lot.
    if (versaoCTe(empresa) != QLatin1String("4.00")) {
        janela_.exibirLog(QStringLiteral("Montando lote de envio CTe..."));
        QStringList lote;
        const double numeroLote = tx2_->gerarLoteCTe(lote, empresa);
        lote << tx2::Formato;
        int adicionados = 0;
        // A bill with bad tags is left out and stays in typing, while the others still go in the
        // same lot.
        for (const ItemSelecao& item : itens) {
            if (!prepara(item, item.numero, lote)) continue;
            ++adicionados;
            janela_.exibirLog(QStringLiteral("CTe ") + item.numero + QStringLiteral(" adicionado ao lote."));
        }
        // A lot without any CT-e would only be refused by the service: nothing is posted.
        if (adicionados == 0) return retorno;
        janela_.exibirLog(QStringLiteral("Enviando Lote...aguardando retorno da SEFAZ"));
        const QString resposta = conexao.post(caminho(QStringLiteral("envia")), {{QStringLiteral("arquivo"), textoTX2(lote)}});
        conexao.validaException(resposta);
        // The post only hands over the lot; the results are then read by lot number, a line per
        // CT-e. The qint64 conversion writes the number in full, where a double such as 1234567
        // would become "1.23457e+06" and match no lot.
        const QString consulta = conexao.get(
            caminho(QStringLiteral("consulta")),
            {{QStringLiteral("Campos"), QStringLiteral("nprotenvio,chave,cstat,xmotivo,situacao,envemail,emailtomador,dtCancelamento,"
                                                       "dtAutorizacao,nct,serie,nprotcanc,xmlcteautorizado")},
             {QStringLiteral("Visao"), QStringLiteral("TspdCTe")},
             {QStringLiteral("Filtro"), QStringLiteral("lote=") + QString::number(qint64(numeroLote))}});
        selecao.close();
        selecao.open();
        const QString descricaoForma = formaEmissaoCTe().descricao;
        for (const QString& linha : TConexaoManagerEdoc::linhas(consulta)) {
            // Index 1 is "chave" in the list of fields asked for above. Lines are matched by key
            // and not by position, and a line with an empty or foreign key is skipped.
            const QString chave = conexao.campos(linha).value(1).trimmed();
            const auto item = std::find_if(itens.begin(), itens.end(),
                                           [&](const ItemSelecao& i) { return !chave.isEmpty() && i.chave == chave; });
            if (item == itens.end()) continue;
            // The try covers a single line, so an error while storing one reply is logged and the
            // remaining replies are still applied.
            try {
                retorno = lerRetornoCTe(linha, item->id, conexao.delimitador());
                retorno.descricaoFormaEmissao = descricaoForma;
                if (retorno.numero_documento.isEmpty()) retorno.numero_documento = item->numero;
                // With false, a D reply changes no state: the bill stays in P and waits for
                // Resolve.
                aplicarRetornoCTe(retorno, false);
                exibirRetornoCTe(retorno);
            } catch (const Abort&) {
                throw;
            } catch (const std::exception& e) {
                gravaFormaDeNovo(item->id);
                janela_.exibirLog(ui::exceptionMessage(e), kVermelho);
            }
        }
        return retorno;
    }

    // Layout 4.00: one request per CT-e, in the order the grid shows them.
    db::Query* lista = janela_.documentosAtivos();
    // Builds the sending order from the grid by document number, then adds the selected bills the
    // grid does not show. With the grid at 12, 11, 10 and bills 10, 12 and 15 selected, the order
    // is 12, 10, 15. The contains test keeps a bill from being sent twice.
    QList<ItemSelecao> ordem;
    if (lista && lista->active()) {
        for (int linha = 0; linha < lista->rowCount(); ++linha) {
            const QString numero = lista->atRow(linha, [&] { return lista->fieldByName("NUMERO_DOCUMENTO").asString(); });
            for (const ItemSelecao& item : itens)
                if (item.numero == numero && !ordem.contains(item)) ordem << item;
        }
    }
    for (const ItemSelecao& item : itens)
        if (!ordem.contains(item)) ordem << item;
    for (const ItemSelecao& item : ordem) {
        QStringList envio{tx2::Formato};
        if (prepara(item, item.chave, envio)) {
            janela_.exibirLog(QStringLiteral("CTe ") + item.numero + QStringLiteral(" enviado a SEFAZ."));
            janela_.exibirLog(QStringLiteral("CTe ") + item.numero + QStringLiteral(" aguardando retorno da SEFAZ"));
        }
        const QString resposta = conexao.post(caminho(QStringLiteral("envia")), {{QStringLiteral("arquivo"), textoTX2(envio)}});
        // Outside the try on purpose of flow: a post the manager refuses stops the remaining
        // bills, whereas an error while consulting or storing a reply is logged and the next bill
        // follows.
        conexao.validaException(resposta);
        try {
            const TRetornoManager r = consultarCTePorChave(item.chave, item.id);
            // Only an authorisation is applied at once. With any other answer the bill remains in
            // P, where Resolve can ask again and deal with it.
            if (r.situacao == QLatin1String("A")) {
                retorno = r;
                if (retorno.numero_documento.isEmpty()) retorno.numero_documento = item.numero;
                aplicarRetornoCTe(retorno, false);
                exibirRetornoCTe(retorno);
                janela_.exibirLog(QString());
            }
        } catch (const Abort&) {
            throw;
        } catch (const std::exception& e) {
            gravaFormaDeNovo(item.id);
            janela_.exibirLog(ui::exceptionMessage(e), kVermelho);
        }
    }
    return retorno;
}

// Every contingency form (EPEC 4, FS-DA 5, SVC 7 and 8) carries when it
// began and why, as the layout asks of a tpEmis other than 1; NFF is a
// regime, not a contingency.
const DocumentoFormaEmissao kFormaCTe{"ZELTA_FIS.CTE", "ID_CTE", "CTe",
                                     [](int forma) { return forma == 4 || forma == 5 || forma == 7 || forma == 8; }};

// Records the form for the bill and hands back through registro what the TX2 text needs. An empty
// result from GravaFormaEmissao leaves the key the caller had put there.
void TCTeEdoc::setarFormaEmissaoCTe(TCTe& registro) {
    const TFormaEmissao forma = formaEmissaoCTe();
    registro.descricaoFormaEmissao = forma.descricao;
    const QString chave = GravaFormaEmissao(kFormaCTe, forma, registro.id_cte);
    if (!chave.isEmpty()) registro.chave_acesso = chave;
}

// --- Replies and state ----------------------------------------------------------------------

TRetornoManager TCTeEdoc::consultarCTePorChave(const QString& chave, double idCte) {
    TConexaoManagerEdoc& conexao = janela_.conexaoManager;
    const QString resposta = conexao.get(
        caminho(QStringLiteral("consulta")),
        {{QStringLiteral("limite"), QStringLiteral("1")},
         {QStringLiteral("Campos"), QStringLiteral("nprotenvio,chave,cstat,motivo,situacao,envemail,emailtomador,dtCancelamento,"
                                                   "dtAutorizacao,numero,serie")},
         {QStringLiteral("Filtro"), QStringLiteral("chave=") + chave}});
    conexao.validaException(resposta);
    return lerRetornoCTe(TConexaoManagerEdoc::linhas(resposta).value(0), idCte, conexao.delimitador());
}

// Stores the XML first and the state after it. A letter not handled here leaves the state alone,
// and so does D when permiteDescarte is false.
void TCTeEdoc::aplicarRetornoCTe(const TRetornoManager& r, bool permiteDescarte) {
    gravarXMLCTe(r);
    const QString& s = r.situacao;
    if (s == QLatin1String("A")) setarSituacaoCTeAutorizado(r);
    else if (s == QLatin1String("G")) setarSituacaoCTeDenegado(r.id_documento);
    else if (s == QLatin1String("C")) setarSituacaoCTeCancelado(r.chaveAcesso, QStringLiteral("R"), r.id_documento);
    else if (s == QLatin1String("P")) setarSituacaoCTeProcessamento(r.id_documento);
    else if (s == QLatin1String("D") && permiteDescarte) {
        // The discard comes first: if the manager refuses it, the exception leaves the bill in P
        // and not free to be typed over while the manager still holds it.
        descartarCTe(r.chaveAcesso);
        setarSituacaoCTeDigitacao(r.id_documento);
    }
}

// Uses the XML that came with the reply and asks the manager for it only when there was none. A
// failed request is treated as an empty XML, so it does not stop the state from being recorded.
void TCTeEdoc::gravarXMLCTe(const TRetornoManager& r) {
    QString xml = r.xmlDestinatario;
    if (xml.isEmpty()) {
        try {
            xml = janela_.conexaoManager.get(caminho(QStringLiteral("xml")), {{QStringLiteral("ChaveNota"), r.chaveAcesso}});
        } catch (const Abort&) {
            throw;
        } catch (const std::exception&) {
            xml.clear();
        }
        if (!janela_.xmlDoManagerGravavel(xml, QStringLiteral("CTe: ") + r.numero_documento)) return;
    }
    if (!temXmlGuardado(xml)) return;
    // The copy is the bill's only under its key.
    executaGravacao(QStringLiteral("Problemas ao setar o XML no CTe!\r"), [&](db::Query& q) {
        // A bill without a key accepts the XML, because NVL puts the reply's key in its place; one
        // holding another key is not updated. Blanks around the stored key and the reply's key do
        // not count as a difference.
        q.sql().setText(
            QStringLiteral("UPDATE ZELTA_FIS.CTE SET ARQUIVO_CTE = :xml\n"
                           " WHERE ID_CTE = :p_id_cte AND NVL(TRIM(CHAVE_ACESSO), :p_chave) = :p_chave"));
        q.paramByName(QStringLiteral("xml")).setValue(xml);
        q.paramByName(QStringLiteral("p_id_cte")).setValue(r.id_documento);
        q.paramByName(QStringLiteral("p_chave")).setValue(r.chaveAcesso.trimmed());
        q.execSql();
        db::requireWritten(q, kContaCTe, {{QStringLiteral("p_id_cte"), r.id_documento}});
    });
}

// A bill the authority closed (cancelled, denied) is never put back in processing.
void TCTeEdoc::setarSituacaoCTeProcessamento(double idCte) {
    executaGravacao(QStringLiteral("Problemas ao setar a CTe em processamento\r"), [&](db::Query& q) {
        // NVL is needed for bills with no state yet: in SQL a null compared by NOT IN is not true,
        // and such a row would be missed. The database user of the session is recorded as the
        // sender.
        q.sql().setText(
            QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'P', USUARIO_TRANSMISSAO = TRIM(USER)\n"
                           " WHERE ID_CTE = :p_id_cte AND NVL(SITUACAO, 'D') NOT IN ('C', 'G')"));
        q.paramByName(QStringLiteral("p_id_cte")).setValue(idCte);
        q.execSql();
        db::requireWritten(q, kContaCTe, {{QStringLiteral("p_id_cte"), idCte}});
    });
}

// Back to typing only from the processing the refused send or resolve left.
void TCTeEdoc::setarSituacaoCTeDigitacao(double idCte) {
    executaGravacao(QStringLiteral("Problemas ao setar a CTe em digitação\r"), [&](db::Query& q) {
        // The emission form goes back to 1, Normal, with the state. A bill sent as FS-DA with form
        // 5 therefore takes its form afresh from the mode in use at the next send.
        q.sql().setText(
            QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'D', FORMA_EMISSAO = 1\n"
                           " WHERE ID_CTE = :p_id_cte AND SITUACAO = 'P'"));
        q.paramByName(QStringLiteral("p_id_cte")).setValue(idCte);
        q.execSql();
        db::requireWritten(q, kContaCTe, {{QStringLiteral("p_id_cte"), idCte}});
    });
}

// The authorisation lands on the bill in processing, or again on the one
// already authorised under that protocol (a retry).
void TCTeEdoc::setarSituacaoCTeAutorizado(const TRetornoManager& r) {
    if (r.situacao != QLatin1String("A")) return;
    executaGravacao(QStringLiteral("Problemas ao setar a CTe para Autorizada\r"), [&](db::Query& q) {
        // Null protocols are compared as a blank, so a retry without a protocol still matches a
        // bill authorised without one. A bill authorised under a different protocol is not
        // overwritten.
        q.sql().setText(QStringLiteral(
            "UPDATE ZELTA_FIS.CTE SET SITUACAO = 'A',\n"
            "       DATA_AUTORIZACAO = TO_DATE(:p_data, 'dd/MM/YYYY HH24:MI:ss'), NUMERO_PROTOCOLO = :p_protocolo\n"
            " WHERE ID_CTE = :p_id_cte\n"
            "   AND (SITUACAO = 'P' OR (SITUACAO = 'A' AND NVL(NUMERO_PROTOCOLO, ' ') = NVL(:p_protocolo, ' ')))"));
        // An empty date is bound as null, and TO_DATE of null is null, so the authorisation is
        // still stored, without its date.
        q.paramByName(QStringLiteral("p_data"))
            .setValue(r.dataAutorizacao.isEmpty() ? QVariant() : QVariant(r.dataAutorizacao));
        q.paramByName(QStringLiteral("p_protocolo")).setValue(r.protocolo);
        q.paramByName(QStringLiteral("p_id_cte")).setValue(r.id_documento);
        q.execSql();
        db::requireWritten(q, kContaCTe, {{QStringLiteral("p_id_cte"), r.id_documento}});
    });
}

// A denied bill is spent: its receivable titles go as a cancelled one's do,
// in one unit with its state, so a failure leaves neither; only a bill still
// in processing takes the denial.
void TCTeEdoc::setarSituacaoCTeDenegado(double idCte) {
    executaGravacaoReplicada(QString(), [&](db::Query& q) {
        q.sql().setText(
            QStringLiteral("UPDATE ZELTA_FIS.CTE SET SITUACAO = 'G' WHERE ID_CTE = :p_id_cte AND SITUACAO = 'P'"));
        q.paramByName(QStringLiteral("p_id_cte")).setValue(idCte);
        q.execSql();
        // Placed between the two statements so that the change of state is checked before the
        // package is called for the bill's titles.
        db::requireWritten(q, kContaCTe, {{QStringLiteral("p_id_cte"), idCte}});
        q.sql().setText(QStringLiteral("BEGIN ZELTA_FIS.PKG_CTE.CANCELAR_CTE(:p_id_cte, SYSDATE, 'G'); END;"));
        q.paramByName(QStringLiteral("p_id_cte")).setValue(idCte);
        q.execSql();
    });
}

// A bill pending in FS-DA is printed on security paper: its text says so.
void TCTeEdoc::exibirRetornoCTe(const TRetornoManager& r) { manager::exibeRetorno(janela_, {"CTe", "FS-DA"}, r); }

// Removes the bill from the manager. A bill the manager does not know counts as discarded, since
// the end state is the same; any other failure is raised again with its own heading.
void TCTeEdoc::descartarCTe(const QString& chave) {
    QString resposta;
    try {
        resposta = janela_.conexaoManager.post(caminho(QStringLiteral("descarta")), {{QStringLiteral("chaveNota"), chave}});
        janela_.conexaoManager.validaException(resposta);
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        // Both texts are searched because the reply is still empty when the post itself fails, and
        // the message is then the only source. The cut word matches "encontrado" as well as
        // "encontrada".
        if (resposta.contains(QStringLiteral("não foi encontrad")) || ui::exceptionMessage(e).contains(QStringLiteral("não foi encontrad")))
            return;
        throw Exception(QStringLiteral("Problemas ao descartar CTe do Manager e-Doc!") + ui::exceptionMessage(e));
    }
}

// --- Resolve --------------------------------------------------------------------------------

// A refused selection is left as the clerk ticked it.
void TCTeEdoc::resolverCTes(db::Query& selecao) {
    // Passing "R" limits the selection to closed bills in processing. The order of the steps
    // belongs to resolveSelecao, shared with other documents; the CT-e side gives only its own
    // check, status query and per-bill work.
    manager::resolveSelecao(janela_, {.formaEmissao = formaEmissaoCTe().codigo,
                                      .valida = [&] { return validarSelecaoEnvioCTe(selecao, QStringLiteral("R")); },
                                      .consultaStatus = [this] { consultarStatusServicoCTe(); },
                                      .itens = [&selecao] { return itensSelecao(selecao); },
                                      .resolve = [this](const ItemSelecao& item) { resolverCTe(item.id, item.chave, item.numero); },
                                      .remarca = [&] { remarcarSelecaoCTe(selecao); },
                                      .remarcaRecusada = false});
}

// Settles one bill: it consults first and asks the manager to resolve only what is still pending
// there. Errors are logged and not passed on, so one bill does not stop the rest of the selection.
TRetornoManager TCTeEdoc::resolverCTe(double idCte, const QString& chave, const QString& numero) {
    TRetornoManager r;
    try {
        janela_.exibirLog(QStringLiteral("Consultando CTe ..."));
        r = consultarCTePorChave(chave, idCte);
        // A manager's line without the number still names the bill being resolved.
        if (r.numero_documento.isEmpty()) r.numero_documento = numero;
        // Holds letters beside words of the manager, and an empty situation counts as unsettled
        // too.
        static const QStringList aResolver{QStringLiteral("P"), QString(), QStringLiteral("REGISTRADA"), QStringLiteral("ENVIADA"),
                                           QStringLiteral("REJEITADA")};
        // A settled answer is used as it is. With situation A and no rejection in the raw line, no
        // resolve is posted and the authorisation is applied directly below.
        if (!aResolver.contains(r.situacao) &&
            !rejeitadaNoManager(r.retorno_completo, janela_.conexaoManager.delimitador())) {
            if (r.descricaoRetorno.isEmpty()) r.descricaoRetorno = QStringLiteral("CTe Resolvido, faça as correções e transmita novamente");
        } else {
            janela_.exibirLog(QStringLiteral("Setando parâmetros ..."));
            janela_.exibirLog(QStringLiteral("Resolvendo CTe..."));
            QString resposta;
            try {
                resposta = janela_.conexaoManager.post(caminho(QStringLiteral("resolve")), {{QStringLiteral("chaveNota"), chave}});
                if (servicoSefazParalisado(janela_, resposta)) zelta::abort();
                janela_.conexaoManager.validaException(resposta);
            } catch (const std::exception& e) {
                // This error means the manager holds no such CT-e, so there is nothing to discard
                // there. The name is looked for in the message and in the reply, as it can come by
                // either way.
                const bool semHandle = ui::exceptionMessage(e).contains(QStringLiteral("EspdManCTeHandleNotFoundException")) ||
                                       resposta.contains(QStringLiteral("EspdManCTeHandleNotFoundException"));
                if (!semHandle) descartarCTe(chave);
                setarSituacaoCTeDigitacao(idCte);
                // Passed on to the outer handler, which logs it, so no reply is applied after a
                // failed resolve.
                throw;
            }
            r = lerRetornoCTe(TConexaoManagerEdoc::linhas(resposta).value(0), idCte, janela_.conexaoManager.delimitador());
            if (r.numero_documento.isEmpty()) r.numero_documento = numero;
        }
        janela_.exibirLog(QStringLiteral("Processando retorno..."));
        // Here a D reply may discard: the bill leaves the manager and returns to typing, ready to
        // be corrected and sent again.
        aplicarRetornoCTe(r, true);
        exibirRetornoCTe(r);
    } catch (const Abort&) {
        // A paralysis has already been logged; the next CT-e goes on.
    } catch (const std::exception& e) {
        janela_.exibirLog(ui::exceptionMessage(e), kVermelho);
    }
    return r;
}

// Reloads the window's list so it shows the current states, then ticks the rows whose ids were
// selected. The ids are copied before the reload, and a failure is only logged, since the work on
// the bills is already done.
void TCTeEdoc::remarcarSelecaoCTe(db::Query& selecao) {
    try {
        const QList<ItemSelecao> itens = itensSelecao(selecao);
        db::Query* lista = janela_.documentosAtivos();
        if (!lista) return;
        lista->close();
        lista->open();
        for (lista->first(); !lista->eof(); lista->next()) {
            const double id = lista->fieldByName("ID_CTE").asFloat();
            if (std::none_of(itens.begin(), itens.end(), [&](const ItemSelecao& i) { return i.id == id; })) continue;
            lista->edit();
            lista->fieldByName("SEL").setValue(1);
            lista->post();
        }
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        janela_.exibirLog(ui::exceptionMessage(e));
    }
}

// --- Installation ---------------------------------------------------------------------------

void exportarXMLSelecaoCTe(TF_eDoc& j, db::Query& selecao,
                           const std::function<void(double idCte, const QString& chave, const QString& pasta)>& exporta) {
    TCTeEdoc cte(j);
    manager::exportaXmlSelecao(
        j, [&] { return cte.verificaSelecaoExportaXMLCTe(selecao); }, [&selecao] { return itensSelecao(selecao); },
        [&exporta](const ItemSelecao& item, const QString& pasta) { exporta(item.id, item.chave, pasta); });
}

void InstalaCTe(TF_eDoc& janela) {
    janela.defineRotinaAcao(TPaginaEdoc::CTe, TAcaoEdoc::Envia, [](TF_eDoc& j, db::Query& selecao) { TCTeEdoc(j).enviarCTe(selecao); });
    janela.defineRotinaAcao(TPaginaEdoc::CTe, TAcaoEdoc::Resolve,
                            [](TF_eDoc& j, db::Query& selecao) { TCTeEdoc(j).resolverCTes(selecao); });
    janela.defineRotinaAcao(TPaginaEdoc::CTe, TAcaoEdoc::ExportaXML, [](TF_eDoc& j, db::Query& selecao) {
        // Captured by reference below, which holds because the export runs to its end before this
        // handler returns.
        TCTeEdoc cte(j);
        exportarXMLSelecaoCTe(j, selecao,
                              [&cte](double, const QString& chave, const QString& pasta) { cte.exportarXMLCTe(chave, pasta); });
    });
    janela.defineRotinaAcao(TPaginaEdoc::CTe, TAcaoEdoc::ReenviaEmail, [](TF_eDoc& j, db::Query& selecao) {
        TCTeEdoc cte(j);
        // The check comes before the question, so the user is not asked to confirm a selection
        // that would be refused; the log is cleared only after a yes.
        if (!cte.verificaSelecaoReenviarEmailCTe(selecao)) return;
        if (ui::Dialogs::messageDlg(QStringLiteral("Deseja reenviar o email da CTe?"), ui::mtConfirmation,
                                    ui::mbYesNo) != ui::mrYes)
            return;
        j.RichProgresso->clear();
        cte.gerenciaReenvioEmailsCte(selecao);
    });
    janela.defineRotinaAcao(TPaginaEdoc::CTe, TAcaoEdoc::Atualiza, [](TF_eDoc& j, db::Query&) {
        // consultarStatusServicoCTe lets its errors out, unlike the send and resolve routines, so
        // this handler turns them into a red log line.
        try {
            TCTeEdoc(j).consultarStatusServicoCTe();
        } catch (const Abort&) {
            throw;
        } catch (const std::exception& e) {
            j.exibirLog(ui::exceptionMessage(e), kVermelho);
        }
    });
    // The combo already shows the new choice when this runs, and its text, such as "SVC-SP", is
    // what goes to alterarModoCTe.
    janela.defineRotinaAcao(TPaginaEdoc::CTe, TAcaoEdoc::AlteraModo,
                            [](TF_eDoc& j, db::Query&) { TCTeEdoc(j).alterarModoCTe(j.comboModo->currentText()); });
    InstalaCancelamentoCTe(janela);
    InstalaAcoesCTe(janela);
    InstalaDesfazerFaturamento(janela);
}

} // namespace zelta
