// Emission modes of the local-component manager: the mode lists of each
// kind, the emission form of the chosen item, the switch of the components'
// operating mode and the tax authority's service status per kind.
#include "edoc/U_eDoc_Nativo.h"
#include "edoc/U_eDoc_Monitoramento.h"
#include "edoc/U_eDoc_Nativo_EnvioNFe.h"
#include "edoc/U_eDoc_AverbacaoSeguro.h"
#include "edoc/U_eDoc_CTe.h"
#include "edoc/U_eDoc_AvisoTransportadora.h"
#include "edoc/U_eDoc_Boletos.h"
#include "edoc/U_eDoc_Documentos.h"
#include "edoc/U_eDoc_Certificados.h"
#include "edoc/U_eDoc_Comprovantes.h"
#include "edoc/U_eDoc_Inutilizacao.h"
#include "edoc/U_eDoc_Impressao.h"
#include "edoc/U_eDoc_NFSe.h"
#include "edoc/U_eDoc_PainelImpressao.h"
#include "edoc/U_eDoc_ArquivoLayout.h"
#include "edoc/U_eDoc_Controles.h"
#include "edoc/U_eDoc_DesfazerFaturamento.h"
#include "edoc/U_eDoc_Facades.h"
#include "edoc/U_eDoc_Observacoes.h"
#include "edoc/U_eDoc_SupplierPay.h"
#include "edoc/U_eDoc_VendasCartao.h"

#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LogPane.h"
#include "platform/ui/Timer.h"

#include <QScopeGuard>

namespace zelta {

namespace {

const QString kStatusFalhou = QStringLiteral("Não foi possível verificar o status do serviço");
const QString kSemScan = QStringLiteral("UF não possui servidor de SCAN");

bool em(const QString& uf, std::initializer_list<const char*> ufs) {
    const QString u = uf.trimmed().toUpper();
    for (const char* x : ufs)
        if (u == QLatin1String(x)) return true;
    return false;
}

QString nomeModo(TModoOperacao modo) {
    switch (modo) {
    case TModoOperacao::moSVCAN: return QStringLiteral("SVC-AN");
    case TModoOperacao::moSVCRS: return QStringLiteral("SVC-RS");
    case TModoOperacao::moSVCSP: return QStringLiteral("SVC-SP");
    default: return QString();
    }
}

} // namespace

// --- Free routines ----------------------------------------------------------------------------

TModoOperacao ModoSVCNFe(const QString& uf) {
    if (em(uf, {"AC", "AL", "AP", "CE", "DF", "ES", "MG", "PA", "PB", "PI", "RJ", "RN", "RO", "RR", "RS", "SC", "SE",
                "SP", "TO"}))
        return TModoOperacao::moSVCAN;
    if (em(uf, {"AM", "BA", "GO", "MA", "MS", "MT", "PE", "PR"})) return TModoOperacao::moSVCRS;
    return TModoOperacao::moNormal;
}

TModoOperacao ModoSVCCTe(const QString& uf) {
    if (em(uf, {"AP", "PE", "RR", "SP", "PR", "MG"})) return TModoOperacao::moSVCSP;
    if (em(uf, {"AC", "AL", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "PA", "PB", "PI", "RJ", "RN", "RO", "SC", "SE",
                "TO", "MT", "MS", "RS"}))
        return TModoOperacao::moSVCRS;
    return TModoOperacao::moNormal;
}

QStringList ModosNFe(const QString& uf) {
    QStringList modos{QStringLiteral("Normal")};
    const QString svc = nomeModo(ModoSVCNFe(uf));
    if (!svc.isEmpty()) modos << svc;
    modos << QStringLiteral("EPEC");
    return modos;
}

QStringList ModosCTe(const QString& uf) {
    QStringList modos{QStringLiteral("Normal"), QStringLiteral("FS-DA")};
    const QString svc = nomeModo(ModoSVCCTe(uf));
    if (!svc.isEmpty()) modos << svc;
    modos << QStringLiteral("EPEC") << QStringLiteral("NFF");
    return modos;
}

TFormaEmissao RetornaFormaEmissaoModo(int indice, const QString& texto) {
    // Only a list whose second item is FS-DA (or the MDF-e's contingency)
    // gives FS-DA there: on the NF-e list that item is the state's SVC, known by its name.
    const bool fsda = texto == u"FS-DA" || texto == u"Contingência";
    return formaEmissaoDoModo(indice == 1 && !fsda ? -1 : indice, texto);
}

TFormaEmissao RetornaFormaEmissaoCTeModo(const QString& texto) {
    // The CT-e's own codes: EPEC is 4 there (2 is the NF-e's), and a bill
    // written with 2 is refused by the CT-e schema.
    static const std::pair<const char*, int> formas[] = {
        {"Normal", 1}, {"FS-DA", 5}, {"SVC-RS", 7}, {"SVC-SP", 8}, {"EPEC", 4}, {"NFF", 3},
    };
    TFormaEmissao forma;
    for (const auto& [nome, codigo] : formas) {
        if (texto == QLatin1String(nome)) {
            forma.codigo = codigo;
            forma.descricao = texto;
        }
    }
    return forma;
}

TStatusNFCe ValidarStatusNFeParametros(const QString& resposta, TStatusNFCe status) {
    QString texto = resposta;
    texto.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
    texto = texto.trimmed();
    // Drops the text up to the end of `marcador` and `salto` characters more;
    // returns what comes before `fim`, "|" and ";" blanked.
    const auto campo = [&texto](const QString& marcador, int salto, const QString& fim) {
        const qsizetype p = texto.indexOf(marcador);
        if (p >= 0) texto = texto.mid(p + marcador.size() + salto);
        const qsizetype f = texto.indexOf(fim);
        QString valor = f >= 0 ? texto.left(f) : texto;
        return valor.replace(u'|', u' ').replace(u';', u' ').trimmed();
    };
    status.Ambiente = campo(QStringLiteral("AMBIENTE="), 0, QStringLiteral("MODOATUAL"));
    static const std::pair<const char*, int> modos[] = {{"Normal", 0}, {"FSDA", 1}, {"FS", 1},    {"DPEC", 2},
                                                        {"SCAN", 3},   {"SVCAN", 4}, {"EPEC", 4}, {"SVCRS", 5}};
    const QString modo = campo(QStringLiteral("MODOATUAL="), 0, QStringLiteral("SCAN="));
    for (const auto& [nome, codigo] : modos)
        if (modo == QLatin1String(nome)) status.Modo = codigo;
    status.SitScan = campo(QStringLiteral("SCAN="), 13, QStringLiteral("NORMAL="));
    status.SitSefaz = campo(QStringLiteral("NORMAL="), 13, QStringLiteral("[Estatística]"));
    return status;
}

// --- The window's modes -------------------------------------------------------------------------

TFormaEmissao TF_eDoc_Nativo::RetornaFormaEmissao() const {
    TFormaEmissao forma = RetornaFormaEmissaoModo(comboModo->currentIndex(), comboModo->currentText());
    forma.MotivoContingencia = MotivoContingenciaSelecionado();
    return forma;
}

TFormaEmissao TF_eDoc_Nativo::RetornaFormaEmissaoCTe() const {
    TFormaEmissao forma = RetornaFormaEmissaoCTeModo(comboModo->currentText());
    forma.MotivoContingencia = MotivoContingenciaSelecionado();
    return forma;
}

QString TF_eDoc_Nativo::MotivoContingenciaSelecionado() const {
    return ComboBoxMotivoContingencia->currentIndex() < 0 ? QString() : ComboBoxMotivoContingencia->currentText();
}

void TF_eDoc_Nativo::setarFormaEmissaoNota(double idNota, int codigo, const QString& justificativa) {
    setarFormaEmissao(idNota, codigo, justificativa);
}

void TF_eDoc_Nativo::gravarFormaEmissaoNota(TNFe& nota) {
    const TFormaEmissao forma = RetornaFormaEmissao();
    nota.descricaoFormaEmissao = forma.descricao;
    setarFormaEmissaoNota(nota.id_nota, forma.codigo, MotivoContingenciaSelecionado());
}

namespace {

void preencheModos(QComboBox* lista, const QStringList& itens) {
    lista->clear();
    lista->addItems(itens);
    lista->setCurrentIndex(0);
    lembrarIndiceModo(lista, 0);
}

} // namespace

void TF_eDoc_Nativo::CarregarModosNFe() {
    preencheModos(comboModo, ModosNFe(spdNFe_->UF));
    const QString svc = nomeModo(ModoSVCNFe(spdNFe_->UF));
    if (Label22) Label22->setText(QStringLiteral("Situação ") + (svc.isEmpty() ? QStringLiteral("SCAN") : svc));
    estiloModosNativo();
}

void TF_eDoc_Nativo::CarregarModosCTe() {
    preencheModos(comboModo, ModosCTe(spdCTe_->UF));
    const QString svc = nomeModo(ModoSVCCTe(spdCTe_->UF));
    if (Label22) Label22->setText(QStringLiteral("Situação ") + (svc.isEmpty() ? QStringLiteral("SCAN") : svc));
    estiloModosNativo();
}

void TF_eDoc_Nativo::CarregarModosMDFe() {
    preencheModos(comboModo, {QStringLiteral("Normal"), QStringLiteral("Contingência")});
    if (Label22) Label22->setText(QStringLiteral("Situação Contingência"));
    estiloModosNativo();
}

void TF_eDoc_Nativo::estiloModosNativo() {
    const bool fsdaNaLista = comboModo->count() > 1 && comboModo->itemText(1) == u"FS-DA";
    const bool cinza = !vPermiteContigenciaFSDA && fsdaNaLista;
    const bool desenhado = qobject_cast<TModoItemDelegate*>(comboModo->itemDelegate()) != nullptr;
    if (cinza && !desenhado) {
        comboModo->setItemDelegate(new TModoItemDelegate(1, this));
    } else if (!cinza && desenhado && delegateModoPadrao_) {
        QAbstractItemDelegate* anterior = comboModo->itemDelegate();
        comboModo->setItemDelegate(delegateModoPadrao_);
        anterior->deleteLater();
    }
}

void TF_eDoc_Nativo::comboModoCloseUp(QObject*) {
    const int anterior = indiceModoLembrado(comboModo);
    if (!vPermiteContigenciaFSDA && comboModo->currentIndex() == 1 && comboModo->itemText(1) == u"FS-DA") {
        comboModo->setCurrentIndex(0);
        lembrarIndiceModo(comboModo, 0);
        ui::Dialogs::messageDlg(QStringLiteral("O Modo \"FS-DA\" está desabilitado nos Parâmetros Comerciais."), ui::mtWarning,
                                ui::mbOK);
        zelta::abort();
    }
    if (comboModo->currentIndex() == anterior) return;
    // Keeping a refused choice on the list would record a form the components do not use.
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja realmente mudar o Modo de Transmissão?"), ui::mtConfirmation,
                                ui::mbYesNo) != ui::mrYes) {
        comboModo->setCurrentIndex(anterior);
        return;
    }
    executarAcao(TAcaoEdoc::AlteraModo);
}

void TF_eDoc_Nativo::informaModo(const QString& descricao, bool normal) {
    if (!normal) {
        GroupBoxMotivoContingencia->show();
        ui::Dialogs::messageDlg(QStringLiteral("Modo de Emissão alterado com sucesso para Contingência ") + descricao +
                                    QStringLiteral("\rInforme o Motivo da Contingência."),
                                ui::mtInformation, ui::mbOK);
    } else {
        GroupBoxMotivoContingencia->hide();
        ui::Dialogs::messageDlg(QStringLiteral("Modo de Emissão alterado com sucesso para Normal"), ui::mtInformation, ui::mbOK);
    }
    lembrarIndiceModo(comboModo, comboModo->currentIndex());
}

void TF_eDoc_Nativo::falhaModo(const std::exception& e) {
    const QString mensagem = ui::exceptionMessage(e);
    exibirLog(mensagem, Qt::red);
    ui::Dialogs::messageDlg(QStringLiteral("Problemas ao alterar Modo! Verifique a mensagem em vermelho no campo Progresso!\r") +
                                mensagem,
                            ui::mtError, ui::mbOK);
    comboModo->setCurrentIndex(indiceModoLembrado(comboModo));
}

namespace {

// The operating mode a description asks for; the current one for any other text.
TModoOperacao modoPorDescricao(const QString& descricao, TModoOperacao atual,
                               std::initializer_list<std::pair<const char*, TModoOperacao>> modos) {
    const QString d = descricao.toUpper();
    for (const auto& [nome, modo] : modos)
        if (d == QLatin1String(nome)) return modo;
    return atual;
}

} // namespace

void TF_eDoc_Nativo::alterarModo(TspdComponenteFiscal& componente, const QString& descricao,
                                 std::initializer_list<std::pair<const char*, TModoOperacao>> modos) {
    try {
        componente.ModoOperacao = modoPorDescricao(descricao, componente.ModoOperacao, modos);
        const bool normal = componente.ModoOperacao == TModoOperacao::moNormal;
        if (normal) ComboBoxMotivoContingencia->setCurrentIndex(-1);
        informaModo(descricao, normal);
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        falhaModo(e);
    }
}

void TF_eDoc_Nativo::alterarModoNFe(const QString& descricao) {
    alterarModo(*spdNFe_, descricao,
                {{"NORMAL", TModoOperacao::moNormal}, {"EPEC", TModoOperacao::moEPEC},
                 {"SVC-AN", TModoOperacao::moSVCAN}, {"SVC-RS", TModoOperacao::moSVCRS}});
}

void TF_eDoc_Nativo::alterarModoCTe(const QString& descricao) {
    alterarModo(*spdCTe_, descricao,
                {{"NORMAL", TModoOperacao::moNormal}, {"FS-DA", TModoOperacao::moFSDA}, {"SVC-SP", TModoOperacao::moSVCSP},
                 {"SVC-RS", TModoOperacao::moSVCRS}, {"EPEC", TModoOperacao::moEPEC}});
}

void TF_eDoc_Nativo::alterarModoMDFe(const QString& descricao) {
    alterarModo(*spdMDFe_, descricao,
                {{"NORMAL", TModoOperacao::moNormal}, {"CONTINGENCIA", TModoOperacao::moContingencia},
                 {"CONTINGÊNCIA", TModoOperacao::moContingencia}});
}

// --- Service status ------------------------------------------------------------------------------

QString TF_eDoc_Nativo::statusNoModo(TspdComponenteFiscal& componente, TModoOperacao modo, bool* emOperacao) {
    componente.ModoOperacao = modo;
    if (emOperacao) *emOperacao = false;
    try {
        const TRetornoManager r = LerRetornoSefaz(componente.StatusDoServico());
        if (r.situacao.trimmed() == u"107") {
            if (emOperacao) *emOperacao = true;
            return QStringLiteral("Serviço em operação");
        }
        return r.descricaoRetorno;
    } catch (const Abort&) {
        throw;
    } catch (const std::exception&) {
        // The label says the service could not be asked; a status query never raises.
        return kStatusFalhou;
    }
}

void TF_eDoc_Nativo::ConsultarStatusServicoNFe() {
    const TModoOperacao lembrado = spdNFe_->ModoOperacao;
    auto volta = qScopeGuard([&] { spdNFe_->ModoOperacao = lembrado; });
    bool emOperacao = false;
    lblSituacaoSefaz->setText(statusNoModo(*spdNFe_, TModoOperacao::moNormal, &emOperacao));
    if (emOperacao) {
        lblSituacaoScan->setText(QStringLiteral("Status do serviço não consultado - SEFAZ em Operação"));
        return;
    }
    const TModoOperacao svc = ModoSVCNFe(spdNFe_->UF);
    lblSituacaoScan->setText(svc == TModoOperacao::moNormal ? kSemScan : statusNoModo(*spdNFe_, svc));
}

void TF_eDoc_Nativo::ConsultarStatusServicoCTe() {
    const TModoOperacao lembrado = spdCTe_->ModoOperacao;
    auto volta = qScopeGuard([&] { spdCTe_->ModoOperacao = lembrado; });
    lblSituacaoSefaz->setText(statusNoModo(*spdCTe_, TModoOperacao::moNormal));
    const TModoOperacao svc = ModoSVCCTe(spdCTe_->UF);
    lblSituacaoScan->setText(svc == TModoOperacao::moNormal ? kSemScan : statusNoModo(*spdCTe_, svc));
}

void TF_eDoc_Nativo::ConsultarStatusServicoMDFe() {
    const TModoOperacao lembrado = spdMDFe_->ModoOperacao;
    auto volta = qScopeGuard([&] { spdMDFe_->ModoOperacao = lembrado; });
    lblSituacaoSefaz->setText(statusNoModo(*spdMDFe_, TModoOperacao::moNormal));
    lblSituacaoScan->setText(statusNoModo(*spdMDFe_, TModoOperacao::moContingencia));
}

void TF_eDoc_Nativo::atualizarStatusNFe() {
    if (LeConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() == 5860) return;
    if (!B_Atualiza->isEnabled()) return;
    const QString forma = RetornaFormaEmissao().descricao;
    if (forma == u"FS-DA" || forma == u"EPEC") return;
    if (!atualizaStatusComponente(*spdNFe_, [this] { ConsultarStatusServicoNFe(); })) return;
    TimerAtualizaStatus->setEnabled(spdNFe_->ModoOperacao != TModoOperacao::moEPEC);
    RichProgresso->clear();
}

void TF_eDoc_Nativo::atualizarStatusCTe() {
    if (LeConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA")).toInt() == 5860) return;
    if (!B_Atualiza->isEnabled()) return;
    if (atualizaStatusComponente(*spdCTe_, [this] { ConsultarStatusServicoCTe(); }))
        TimerAtualizaStatus->setEnabled(true);
}

void TF_eDoc_Nativo::atualizarStatusMDFe() {
    if (!B_Atualiza->isEnabled()) return;
    if (atualizaStatusComponente(*spdMDFe_, [this] { ConsultarStatusServicoMDFe(); }))
        TimerAtualizaStatus->setEnabled(true);
}

bool TF_eDoc_Nativo::atualizaStatusComponente(const TspdComponenteFiscal& componente,
                                              const std::function<void()>& consulta) {
    B_Atualiza->setEnabled(false);
    exibirLog(QStringLiteral("Consultando Status do Serviço..."));
    consulta();
    QDateTime vencimento;
    try {
        vencimento = componente.VencimentoCertificado();
    } catch (const Abort&) {
        throw;
    } catch (...) {
        // An unreadable certificate must not keep "Atualiza" off for good: it comes back with the timer.
        TimerAtualizaStatus->setEnabled(true);
        throw;
    }
    const QDateTime agora = db::Query::scalar(QStringLiteral("SELECT SYSDATE FROM DUAL")).toDateTime();
    // An expired certificate keeps the button off: no query could succeed.
    return agora <= vencimento;
}

void TF_eDoc_Nativo::instalaRotinas() {
    // Service notes are the municipality's, which no component speaks to: the
    // NFS-e page sends, resolves, mails and prints through the manager service
    // as the manager window does (before the NF-e routines, so that no NF-e
    // cancellation of the components is taken for a service note's).
    InstalaNFSe(*this);
    const auto imprimeNFSe = [](TF_eDoc& j, db::Query& selecao) { TImpressaoEdoc(j).imprimeFacade(selecao); };
    const auto previewNFSe = [](TF_eDoc& j, db::Query& selecao) { TImpressaoEdoc(j).previewFacade(selecao); };
    defineRotinaAcao(TPaginaEdoc::NFSe, TAcaoEdoc::Imprime, imprimeNFSe);
    defineRotinaAcao(TPaginaEdoc::NFSe, TAcaoEdoc::Preview, previewNFSe);
    // A company that prints its invoices on paper prints them from the print
    // panel through its categories' layouts; no component is involved.
    InstalaPainelImpressao(*this);
    InstalaEnvioNFeNativo(*this);
    InstalaEnvioCTeNativo(*this);
    InstalaEnvioMDFeNativo(*this);
    InstalaEventosMDFeNativo(*this);
    // CT-e cancellation, export, mail and preview through the CT-e component;
    // the trip page's undo, observations and ticks and the endorsement
    // button are the manager window's, which speak only to the database and the insurer.
    InstalaCancelamentoCTeNativo(*this);
    InstalaDocumentosCTeNativo(*this);
    InstalaAcoesCTe(*this);
    InstalaBotaoAverbacaoSeguro(*this, RegrasAverbacaoComponente());
    // The load page's integrations and its undo, observations and export are
    // the manager service's own routines: none of them speaks to the manager.
    InstalaSupplierPay(*this);
    InstalaVendasCartao(*this);
    // The trip monitoring and traceability sends after the NF-e road and
    // "Monitoramento"; here a traceability failure is not left unseen.
    InstalaMonitoramento(*this);
    InstalaDesfazerFaturamento(*this);
    InstalaObservacoes(*this);
    // After a send or e-mail resend on the load page: the carriers' notices and the customers' expedition files.
    InstalaAvisoTransportadora(*this);
    InstalaArquivoExpedicao(*this);
    // The DANFE comes from the NF-e component; CT-e and MDF-e have no printing of their own yet.
    defineRotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::Imprime, [](TF_eDoc& j, db::Query& selecao) {
        static_cast<TF_eDoc_Nativo&>(j).imprimeFacadeNativo(selecao);
    });
    defineRotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::Preview, [](TF_eDoc& j, db::Query& selecao) {
        static_cast<TF_eDoc_Nativo&>(j).previewFacadeNativo(selecao);
    });
    // "Documentos" (trade bills, slips or the bank-slip API, vouchers and
    // stubs, the trip documents) and the slips after a send or an e-mail
    // resend are the manager window's: none of them speaks to the manager.
    InstalaDocumentos(*this);
    InstalaBoletos(*this);
    // Receipts, stub lists and the certificates dialog read the database alone, as in the manager window.
    InstalaComprovantes(*this);
    InstalaCertificados(*this);
    // The disablement dialog sends the range through this window's NF-e component.
    InstalaInutilizacao(*this);
    // The authority no longer voids CT-e numbers, and the MDF-e has no disablement.
    defineRotinaAcao(TPaginaEdoc::CTe, TAcaoEdoc::Inutiliza, [](TF_eDoc&, db::Query&) {
        ui::Dialogs::messageDlg(
            QStringLiteral(
                "A partir de 24/04/2023 para ambientes de homologação e 26/06/2023 para ambientes de produção o "
                "serviço de Inutilização de CT-e será desativado pela SEFAZ conforme Norma Técnica 2023.001"),
            ui::mtError, ui::mbOK);
    });
    defineRotinaAcao(TPaginaEdoc::MDFe, TAcaoEdoc::Inutiliza, inutilizarMDFeFacade);
    // Cancellation: the same dialog and checks, the event through the component.
    cancelarNotaEletronica = [](TF_eDoc& j, const QString&, double idNota) {
        static_cast<TF_eDoc_Nativo&>(j).CancelarNFeEletronica(idNota);
    };
    defineRotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::Cancela, cancelarFacade);
    defineRotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::CancelaIntegral,
                     [](TF_eDoc& j, db::Query& selecao) { cancelarImpressao(j, selecao, 0); });
    defineRotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::CancelaFormulario,
                     [](TF_eDoc& j, db::Query& selecao) { cancelarImpressao(j, selecao, 1); });
    const auto registraErro = [](TF_eDoc& janela, const std::function<void()>& rotina) {
        try {
            rotina();
        } catch (const Abort&) {
            throw;
        } catch (const std::exception& e) {
            janela.exibirLog(ui::exceptionMessage(e), Qt::red);
        }
    };
    defineRotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::Atualiza, [registraErro](TF_eDoc& j, db::Query&) {
        auto& janela = static_cast<TF_eDoc_Nativo&>(j);
        registraErro(j, [&] { janela.atualizarStatusNFe(); });
    });
    defineRotinaAcao(TPaginaEdoc::CTe, TAcaoEdoc::Atualiza, [registraErro](TF_eDoc& j, db::Query&) {
        auto& janela = static_cast<TF_eDoc_Nativo&>(j);
        registraErro(j, [&] { janela.atualizarStatusCTe(); });
    });
    defineRotinaAcao(TPaginaEdoc::MDFe, TAcaoEdoc::Atualiza, [registraErro](TF_eDoc& j, db::Query&) {
        auto& janela = static_cast<TF_eDoc_Nativo&>(j);
        registraErro(j, [&] { janela.atualizarStatusMDFe(); });
    });
    defineRotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::AlteraModo, [](TF_eDoc& j, db::Query&) {
        auto& janela = static_cast<TF_eDoc_Nativo&>(j);
        janela.alterarModoNFe(janela.RetornaFormaEmissao().descricao);
        janela.HabilitarControleContingenciaEPEC(true);
    });
    defineRotinaAcao(TPaginaEdoc::CTe, TAcaoEdoc::AlteraModo, [](TF_eDoc& j, db::Query&) {
        auto& janela = static_cast<TF_eDoc_Nativo&>(j);
        janela.alterarModoCTe(janela.RetornaFormaEmissaoCTe().descricao);
    });
    defineRotinaAcao(TPaginaEdoc::MDFe, TAcaoEdoc::AlteraModo, [](TF_eDoc& j, db::Query&) {
        auto& janela = static_cast<TF_eDoc_Nativo&>(j);
        janela.alterarModoMDFe(janela.comboModo->currentText());
    });
}

} // namespace zelta
