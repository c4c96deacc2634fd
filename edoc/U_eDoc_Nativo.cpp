// The local-component manager window: its creation, local settings, pages of
// the CT-e, trips and MDF-e, and its registration in the factory. The modes
// and the service status are in U_eDoc_Nativo_Modos.cpp.
#include "edoc/U_eDoc_Nativo.h"
#include "edoc/U_eDoc_NFCe.h"
#include "edoc/U_eDoc_Controles.h"
#include "edoc/U_eDoc_EPEC.h"
#include "edoc/U_eDoc_Inutilizacao.h"

#include "frame/LibraryFrame.h"
#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/core/IniFile.h"
#include "platform/db/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LogPane.h"
#include "platform/ui/PageControl.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QFormLayout>
#include <QPrinterInfo>
#include <QScopeGuard>

namespace zelta {

namespace {

const QString kNadaAGerenciarProprio = QStringLiteral("Nenhum documento eletrônico (Próprio) a ser gerenciado");
const QString kNadaAGerenciar = QStringLiteral("Nenhum documento eletrônico a ser gerenciado");

int leInteiro(core::IniFile& ini, const QString& chave, const QString& padrao, const QString& arquivo) {
    QString texto = ini.readString(QStringLiteral("NFe"), chave).trimmed();
    if (texto.isEmpty()) {
        texto = padrao;
        ini.writeString(QStringLiteral("NFe"), chave, padrao);
    }
    bool ok = false;
    const int valor = texto.toInt(&ok);
    if (!ok)
        throw Exception(QStringLiteral("Valor inválido em %1: [NFe] %2=%3 (informe um número inteiro).").arg(arquivo, chave, texto));
    return valor;
}

} // namespace

TConfiguracaoConsultaNFe LerConfiguracaoConsultaNFe(const QString& arquivo) {
    core::IniFile ini(arquivo, core::IniFile::Mode::WriteThrough);
    TConfiguracaoConsultaNFe c;
    c.intervaloConsulta = leInteiro(ini, QStringLiteral("IntervaloConsulta"), QStringLiteral("5000"), arquivo);
    c.numeroTentativas = leInteiro(ini, QStringLiteral("NumeroTentativas"), QStringLiteral("2"), arquivo);
    return c;
}

TF_eDoc_Nativo::TF_eDoc_Nativo(QWidget* owner)
    : TF_eDoc_Nativo(owner, PastaProgramaHospedeiro(), QDir::tempPath()) {}

TF_eDoc_Nativo::TF_eDoc_Nativo(QWidget* owner, const QString& pastaPrograma, const QString& pastaTemporaria)
    : TF_eDoc(owner),
      spdNFe_(std::make_unique<TspdNFe>()),
      spdCTe_(std::make_unique<TspdCTe>()),
      spdMDFe_(std::make_unique<TspdMDFe>()) {
    setObjectName(QStringLiteral("F_eDoc_Nativo"));
    montaNativo();
    carregarConfiguracaoLocal(pastaPrograma, pastaTemporaria);
    arquivoDanfePdf = [this](const QString& chave, const QString& xml) { return exportarDanfePdf(chave, xml); };
}

TF_eDoc_Nativo::~TF_eDoc_Nativo() = default;

TEDocNFCe& TF_eDoc_Nativo::cupons(const QString& bancoPDV) {
    const QString banco = bancoPDV.isEmpty() ? DataBaseName() : bancoPDV;
    if (!cupons_ || cupons_->bancoPDV() != banco) cupons_ = std::make_unique<TEDocNFCe>(*this, banco);
    return *cupons_;
}

void TF_eDoc_Nativo::montaNativo() {
    // The manager service's routines are not this window's: each operation
    // of the components installs its own, the others say they are not available.
    rotinas_.clear();
    passosEnvioNFe = TPassosEnvioNFe{};
    // The EPEC alert's window hands the ticked notes to this window's own Resolve.
    InstalaContingenciaEPEC(*this);

    // Printing goes to a printer of this computer, not to the manager's list.
    CheckUtilizaImpressaoEdoc->hide();
    ComboBoxImpressoras->hide();
    auto* formulario = qobject_cast<QFormLayout*>(GroupBoxEdoc->layout());
    cmbImpressoras = new QComboBox(GroupBoxEdoc);
    cmbImpressoras->setObjectName(QStringLiteral("cmbImpressoras"));
    formulario->addRow(QStringLiteral("Impressoras"), cmbImpressoras);
    Label22 = qobject_cast<QLabel*>(formulario->labelForField(lblSituacaoScan));
    // The contingency service's status is a sentence of the authority's: it
    // wraps in the panel instead of pushing its caption ("Situação SVC-RS") out.
    lblSituacaoScan->setWordWrap(true);
    // The panel above the lists does not grow with a wrapped label: room for the sentence's two lines.
    lblSituacaoScan->setMinimumHeight(lblSituacaoScan->fontMetrics().lineSpacing() +
                                      lblSituacaoScan->fontMetrics().height());
    ui::bindEvent(cmbImpressoras, &QComboBox::activated, QStringLiteral("OnCloseUp"), this,
                  &TF_eDoc_Nativo::cmbImpressorasCloseUp);
    ui::bindEvent(comboModo, &QComboBox::activated, QStringLiteral("OnCloseUp"), this, &TF_eDoc_Nativo::comboModoCloseUp);
    PageControl1->onChange = [this](QObject* sender) {
        TF_eDoc::PageControl1Change(sender);
        ui::TabSheet* pagina = PageControl1->activePage();
        if (pagina == TabSheetViagem && !Q_Viagem.isEmpty()) {
            CarregarModosCTe();
            mostraMotivo(*spdCTe_);
        } else if (pagina == TabSheetRomaneio) {
            CarregarModosNFe();
            mostraMotivo(*spdNFe_);
        } else if (pagina == TabSheetMDFe && !Q_MDFe.isEmpty()) {
            B_InserirCondutor->show();
            CarregarModosMDFe();
            mostraMotivo(*spdMDFe_);
        }
    };
    mostraLinhaDigitavel();
    montaGradesCTe();
    instalaRotinas();
}

namespace {

// The columns of the CT-e and trip lists: the bill, its situation, emission
// form and kind as words, its protocols, and the first insurance row the
// issuer endorses (the one the endorsement writes).
const char* const kColunasCTeNativo = R"SQL(DECODE(C.SITUACAO, 'P', DECODE(NVL(C.DOCUMENTO_MANUAL, 0), 0, 1, 0),
              'D', DECODE(NVL(C.DOCUMENTO_MANUAL, 0), 0, 1, 0), 0) SEL,
       C.*, C.ID_CTE ID_NOTA_FISCAL, SUBSTR(C.CHAVE_ACESSO, 21, 2) MODELO_DOCUMENTO,
       NVL(C.ESPECIE, DECODE(NVL(C.DOCUMENTO_MANUAL, 0), 1, 'CT', 'CTe')) ESPECIE_DOCUMENTO,
       E.CPF_CNPJ CNPJ, E.NOME,
       SUBSTR(ZELTA_FIS.PKG_CTE.DESCRICAO_SITUACAO(C.SITUACAO), 1, 100) SITUACAO_NOTA,
       DECODE(NVL(C.FORMA_EMISSAO, 1), 1, 'Normal', 5, 'FS-DA', 7, 'SVC-RS', 8, 'SVC-SP', 2, 'EPEC', 3, 'NFF') MODO,
       DECODE(NVL(C.TIPO_CTE, 0), 0, 'Normal', 1, 'Complemento de Valores', 2, 'Anulação de Valores',
              3, 'Substitutivo') DESCRICAO_TIPO_CTE,
       DECODE(C.NUMERO_PROTOCOLO, NULL, NULL,
              C.NUMERO_PROTOCOLO || ' - ' || TO_CHAR(C.DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS')) PROTOCOLO,
       C.NUMERO_PROTOCOLO_CANCELAMENTO PROTOCOLO_CANCELAMENTO,
       NVL(C.VALOR_PRESTACAO, 0) VALOR_PREST_SERVICO_TOTAL,
       (SELECT S.NUMERO_AVERBACAO FROM ZELTA_FIS.CTE_SEGURO S
         WHERE S.ID_CTE_SEGURO = (SELECT MIN(X.ID_CTE_SEGURO) FROM ZELTA_FIS.CTE_SEGURO X
                                   WHERE X.ID_CTE = C.ID_CTE AND X.RESPONSAVEL_SEGURO = 4)) NUMERO_AVERBACAO,
       (SELECT DECODE(S.SITUACAO_AVERBACAO, 'A', 'Aut', 'P', 'Proc', 'C', 'Canc') FROM ZELTA_FIS.CTE_SEGURO S
         WHERE S.ID_CTE_SEGURO = (SELECT MIN(X.ID_CTE_SEGURO) FROM ZELTA_FIS.CTE_SEGURO X
                                   WHERE X.ID_CTE = C.ID_CTE AND X.RESPONSAVEL_SEGURO = 4)) SITUACAO_AVERBACAO)SQL";

} // namespace

void TF_eDoc_Nativo::montaGradesCTe() {
    // Only closed bills are this window's: one still being typed is not handed over.
    Q_Cte.sql().setLines({
        QStringLiteral("SELECT ") + QString::fromUtf8(kColunasCTeNativo),
        QStringLiteral("  FROM ZELTA_FIS.CTE C, ZELTA_VEN.ENTIDADE E"),
        QStringLiteral(" WHERE E.ID_ENTIDADE(+) = C.EMITENTE_ID_ENTIDADE"),
        QStringLiteral("   AND C.ID_CTE IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 15)"),
        QStringLiteral("   AND C.FECHADO = 1"),
        QStringLiteral(" ORDER BY C.NUMERO_DOCUMENTO"),
    });
    // A trip's CT-e: those billing one of its orders, and those an order names
    // whose own order is none; issued by the trip's issuer (same CPF/CNPJ).
    Q_Viagem.sql().setLines({
        QStringLiteral("SELECT ") + QString::fromUtf8(kColunasCTeNativo),
        QStringLiteral("  FROM ZELTA_FIS.CTE C, ZELTA_VEN.ENTIDADE E"),
        QStringLiteral(" WHERE E.ID_ENTIDADE(+) = C.EMITENTE_ID_ENTIDADE"),
        QStringLiteral("   AND C.FECHADO = 1"),
        QStringLiteral("   AND C.ID_CTE IN (SELECT CP.ID_CTE"),
        QStringLiteral("                      FROM ZELTA_FIS.CTE CP, ZELTA_FIS.CTE_VIAGEM_PEDIDO VP, ZELTA_FIS.CTE_VIAGEM V,"),
        QStringLiteral("                           ZELTA_VEN.ENTIDADE EV, ZELTA_VEN.ENTIDADE EC"),
        QStringLiteral("                     WHERE VP.ID_CTE_VIAGEM_PEDIDO = CP.ID_CTE_VIAGEM_PEDIDO"),
        QStringLiteral("                       AND VP.ID_CTE_VIAGEM IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 14)"),
        QStringLiteral("                       AND V.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM"),
        QStringLiteral("                       AND EV.ID_ENTIDADE = V.ID_EMITENTE AND EC.ID_ENTIDADE = CP.EMITENTE_ID_ENTIDADE"),
        QStringLiteral("                       AND EV.CPF_CNPJ = EC.CPF_CNPJ"),
        QStringLiteral("                    UNION"),
        QStringLiteral("                    SELECT CP.ID_CTE"),
        QStringLiteral("                      FROM ZELTA_FIS.CTE CP, ZELTA_FIS.CTE_VIAGEM_PEDIDO VP, ZELTA_FIS.CTE_VIAGEM V,"),
        QStringLiteral("                           ZELTA_VEN.ENTIDADE EV, ZELTA_VEN.ENTIDADE EC"),
        QStringLiteral("                     WHERE VP.ID_CTE = CP.ID_CTE"),
        QStringLiteral("                       AND NOT EXISTS (SELECT 1 FROM ZELTA_FIS.CTE_VIAGEM_PEDIDO X"),
        QStringLiteral("                                        WHERE X.ID_CTE_VIAGEM_PEDIDO = CP.ID_CTE_VIAGEM_PEDIDO)"),
        QStringLiteral("                       AND VP.ID_CTE_VIAGEM IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 14)"),
        QStringLiteral("                       AND V.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM"),
        QStringLiteral("                       AND EV.ID_ENTIDADE = V.ID_EMITENTE AND EC.ID_ENTIDADE = CP.EMITENTE_ID_ENTIDADE"),
        QStringLiteral("                       AND EV.CPF_CNPJ = EC.CPF_CNPJ)"),
        QStringLiteral(" ORDER BY C.ESPECIE, C.SERIE, C.NUMERO_DOCUMENTO"),
    });
    // The CT-e and trip lists show this window's own columns.
    const auto monta = [](ui::DataGrid* grade, std::initializer_list<ui::ColumnSpec> colunas) {
        grade->clearColumns();
        colunasLista(grade, {colunas.begin(), colunas.size()});
    };
    monta(GridCte, {{nullptr, "MODELO_DOCUMENTO", "Mod", 35},
                    {nullptr, "ESPECIE_DOCUMENTO", "Esp", 35},
                    {nullptr, "SERIE", "Série", 40},
                    {nullptr, "NUMERO_DOCUMENTO", "Documento", 70},
                    {nullptr, "SITUACAO_NOTA", "Situação", 95},
                    {nullptr, "MODO", "Modo", 60},
                    {nullptr, "DESCRICAO_TIPO_CTE", "Tipo Cte", 90},
                    {nullptr, "NUMERO_AVERBACAO", "Averbação", 255},
                    {nullptr, "SITUACAO_AVERBACAO", "Sit", 40},
                    {nullptr, "ID_ENTIDADE_DESTINATARIO", "Destinatário", 80},
                    {nullptr, "DESTINATARIO_NOME", "Razão Social", 200},
                    {nullptr, "DATA_EMISSAO", "Emissão", 130},
                    {nullptr, "VALOR_PREST_SERVICO_TOTAL", "Valor Total", 90},
                    {nullptr, "USUARIO_CRIACAO", "Usuário Criação", 100},
                    {nullptr, "CHAVE_ACESSO", "Chave Acesso", 320}});
    monta(GridViagem, {{nullptr, "MODELO_DOCUMENTO", "Mod", 35},
                       {nullptr, "ESPECIE_DOCUMENTO", "Esp", 35},
                       {nullptr, "SERIE", "Série", 40},
                       {nullptr, "NUMERO_DOCUMENTO", "Documento", 70},
                       {nullptr, "ID_CTE_VIAGEM", "Viagem", 60},
                       {nullptr, "SITUACAO_NOTA", "Situação", 95},
                       {nullptr, "MODO", "Modo", 60},
                       {nullptr, "ID_CATEGORIA_CTE", "Cat", 40},
                       {nullptr, "NUMERO_AVERBACAO", "Averbação", 255},
                       {nullptr, "SITUACAO_AVERBACAO", "Sit", 40},
                       {nullptr, "ID_ENTIDADE_DESTINATARIO", "Destinatário", 80},
                       {nullptr, "DESTINATARIO_NOME", "Razão Social", 200},
                       {nullptr, "DATA_EMISSAO", "Emissão", 130},
                       {nullptr, "VALOR_PREST_SERVICO_TOTAL", "Valor Total", 90},
                       {nullptr, "USUARIO_CRIACAO", "Usuário Criação", 100},
                       {nullptr, "CHAVE_ACESSO", "Chave Acesso", 320}});
}

void TF_eDoc_Nativo::mostraLinhaDigitavel() {
    // The note's slip line sits beside its protocol, so the clerk can read it
    // to a customer without opening the receivables.
    const QString coluna = QStringLiteral("NF.USUARIO_CANCELAMENTO FEITO_POR_CANCELAMENTO");
    QString sql = Q_NFe.sql().text();
    if (!sql.contains(coluna)) return;
    sql.replace(coluna, coluna + QStringLiteral(",\n       ZELTA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA(NF.ID_NOTA_FISCAL) LINHA_DIGITAVEL"));
    Q_NFe.sql().setText(sql);
    QFormLayout* campos = nullptr;
    for (int i = 0; TabSheetNFe->layout() && i < TabSheetNFe->layout()->count() && !campos; ++i)
        campos = qobject_cast<QFormLayout*>(TabSheetNFe->layout()->itemAt(i)->layout());
    if (!campos) return;
    auto* linha = new QLabel(TabSheetNFe);
    linha->setObjectName(QStringLiteral("lblNFe_LINHA_DIGITAVEL"));
    linha->setTextInteractionFlags(Qt::TextSelectableByMouse);
    campos->addRow(QStringLiteral("Linha Digitável"), linha);
    camposNFe[QStringLiteral("LINHA_DIGITAVEL")] = linha;
}

void TF_eDoc_Nativo::carregarConfiguracaoLocal(const QString& pastaPrograma, const QString& pastaTemporaria) {
    const TConfiguracaoConsultaNFe c = LerConfiguracaoConsultaNFe(QDir(pastaPrograma).filePath(QStringLiteral("nfeConfig.ini")));
    FIntervaloConsultaSefaz = c.intervaloConsulta;
    FNumeroTentativas = c.numeroTentativas;
    arquivoEdocIni_ = QDir(pastaTemporaria).filePath(QStringLiteral("eDOC.ini"));
    const core::IniFile edoc(arquivoEdocIni_, core::IniFile::Mode::Buffered);
    FNomeImpressora = edoc.readString(QStringLiteral("NFe"), QStringLiteral("Printer"));
    preencherImpressoras(QPrinterInfo::availablePrinterNames());
}

void TF_eDoc_Nativo::preencherImpressoras(const QStringList& instaladas) {
    cmbImpressoras->clear();
    cmbImpressoras->addItems(instaladas);
    if (!instaladas.isEmpty()) cmbImpressoras->addItem(QString());
    // A printer no longer installed leaves nothing chosen.
    cmbImpressoras->setCurrentIndex(FNomeImpressora.isEmpty() ? -1 : int(instaladas.indexOf(FNomeImpressora)));
}

void TF_eDoc_Nativo::cmbImpressorasCloseUp(QObject*) {
    FNomeImpressora = cmbImpressoras->currentText();
    core::IniFile edoc(arquivoEdocIni_, core::IniFile::Mode::WriteThrough);
    edoc.writeString(QStringLiteral("NFe"), QStringLiteral("Printer"), FNomeImpressora);
}

void TF_eDoc_Nativo::aguardarConsulta(int ms) {
    if (esperaConsulta) {
        esperaConsulta(ms);
        return;
    }
    // The clerk cannot act meanwhile (the buttons are off), but the window repaints.
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
        QThread::msleep(20);
    }
}

void TF_eDoc_Nativo::FormShow(QObject* sender) {
    // The user's preferences are still read for the TX2 writer; their manager printer list is not this window's.
    auto escondeManager = qScopeGuard([this] {
        CheckUtilizaImpressaoEdoc->hide();
        ComboBoxImpressoras->hide();
    });
    TF_eDoc::FormShow(sender);
    estiloModosNativo();
}

// --- Pages of the other kinds -----------------------------------------------------------------

void TF_eDoc_Nativo::abrePaginaDocumento(ui::TabSheet* pagina, db::Query& lista, const QString& aviso, const QString& tipo,
                                         const QString& rotulo) {
    mostraSomente(pagina);
    Panel4->show();
    B_ExportarExcel->hide();
    abreLista(lista);
    if (lista.isEmpty()) {
        ui::Dialogs::messageDlg(aviso, ui::mtWarning, ui::mbOK);
        return;
    }
    abreParametros(codigoEmpresaJanela());
    if (pagina == TabSheetMDFe) {
        for (QPushButton* b : {B_Comprovantes, B_Documentos, B_TermoCompromisso, B_Preview, B_Inutiliza, B_Certificados})
            b->hide();
        // The driver event goes through the component here, so its button is offered.
        B_InserirCondutor->show();
        B_Encerra->show();
        B_ExportaXML->show();
    }
    LblDanfeDacte->setText(rotulo);
    prepararPagina(tipo);
    showModal();
}

void TF_eDoc_Nativo::gerenciarCTe() {
    abrePaginaDocumento(TabSheetCTe, Q_Cte, kNadaAGerenciarProprio, QStringLiteral("cte"), QStringLiteral("DACTE"));
}

void TF_eDoc_Nativo::gerenciarViagem() {
    abrePaginaDocumento(TabSheetViagem, Q_Viagem, kNadaAGerenciar, QStringLiteral("cte"), QStringLiteral("DACTE"));
}

void TF_eDoc_Nativo::gerenciarMDFe() {
    abrePaginaDocumento(TabSheetMDFe, Q_MDFe, kNadaAGerenciarProprio, QStringLiteral("mdfe"), QStringLiteral("DAMDFE"));
}

// --- Common preparation ----------------------------------------------------------------------

void TF_eDoc_Nativo::modoManager(int altura) {
    prepararPagina(QStringLiteral("nfe"));
    Panel1->show();
    Pnl_Impressao->hide();
    resize(width(), altura);
}

void TF_eDoc_Nativo::carregarModoAtual() {}

// Parameters of the window's company, the manager-service connection when the
// company has one (its NFS-e and printing go there), the certificate, the
// contingency reasons, the kind's modes from "Normal" and its service status.
void TF_eDoc_Nativo::prepararPagina(const QString& tipo) {
    AbreParametrosEmpresa();
    verificarCertificadoComponente(tipo);
    pnlVerificaCertificado->show();
    carregaMotivosContingencia();
    TspdComponenteFiscal* componente = spdNFe_.get();
    if (tipo == u"cte") {
        componente = spdCTe_.get();
        CarregarModosCTe();
        ConsultarStatusServicoCTe();
    } else if (tipo == u"mdfe") {
        componente = spdMDFe_.get();
        CarregarModosMDFe();
        ConsultarStatusServicoMDFe();
    } else {
        CarregarModosNFe();
        ConsultarStatusServicoNFe();
    }
    mostraMotivo(*componente);
    mostraAmbiente(*componente);
}

// A company that uses no manager service (none of its six settings) works
// with the components alone; one whose settings are only partly there is told
// which one is missing. Either way no request goes out with the cookie of the
// company the window showed before.
void TF_eDoc_Nativo::AbreParametrosEmpresa() {
    const int empresa = codigoEmpresaJanela();
    abreParametros(empresa);
    const std::unique_ptr<db::Query> parametros = TConexaoManagerEdoc::parametrosManager(empresa);
    if (TConexaoManagerEdoc::semConfiguracaoManager(*parametros)) {
        conexaoManager.desconfigura();
        return;
    }
    try {
        conexaoManager.configurarDe(*parametros, QString());
    } catch (const Exception& e) {
        conexaoManager.desconfigura();
        ui::Dialogs::messageDlg(TraduzMensagemErro(e.message()), ui::mtWarning, ui::mbOK);
    }
}

void TF_eDoc_Nativo::mostraAmbiente(const TspdComponenteFiscal& componente) {
    lblAmbiente->setText(componente.Ambiente == TspdComponenteFiscal::AmbienteProducao ? QStringLiteral("Produção")
                                                                                       : QStringLiteral("Homologação"));
}

void TF_eDoc_Nativo::mostraMotivo(const TspdComponenteFiscal& componente) {
    GroupBoxMotivoContingencia->setVisible(componente.ModoOperacao != TModoOperacao::moNormal);
}

void TF_eDoc_Nativo::verificarCertificadoComponente(const QString& tipo) {
    lblInfoCertificado->clear();
    lblInfoDataCertificado->clear();
    lblInfoDataCertificado->setStyleSheet(QString());
    const TspdComponenteFiscal* componente = tipo == u"cte" ? static_cast<const TspdComponenteFiscal*>(spdCTe_.get())
                                             : tipo == u"mdfe"
                                                 ? static_cast<const TspdComponenteFiscal*>(spdMDFe_.get())
                                             : tipo == u"nfe" ? static_cast<const TspdComponenteFiscal*>(spdNFe_.get())
                                                              : nullptr;
    // NFS-e has no certificate of this window's own; a company without a
    // certificate set has no date to show either.
    if (!componente || componente->CaminhoCertificado.trimmed().isEmpty()) {
        lblInfoCertificado->setText(QStringLiteral("Data de Validade do Certificado não encontrada!"));
        return;
    }
    try {
        const QDateTime vencimento = componente->VencimentoCertificado();
        if (!vencimento.isValid()) {
            lblInfoCertificado->setText(QStringLiteral("Data de Validade do Certificado não encontrada!"));
            return;
        }
        mostraDiasCertificado(vencimento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        ui::Dialogs::messageDlg(
            QStringLiteral("Não foi possível localizar o certificado digital. Favor verifique o parâmetro "
                           "\"caminho do certificado\"!\r") +
                TraduzMensagemErro(ui::exceptionMessage(e)),
            ui::mtError, ui::mbOK);
    }
}

TRetornoManager TF_eDoc_Nativo::InutilizarNFe(const QString& aAno, const QString& aCNPJCPF, const QString& aModelo,
                                              const QString& aSerie, const QString& aNFIni, const QString& aNFFin,
                                              const QString& aJustificativa) {
    const QString resposta =
        spdNFe().InutilizarNF(QString(), aAno, aCNPJCPF, aModelo, aSerie, aNFIni, aNFFin, aJustificativa);
    TRetornoManager r = LerRetornoInutilizacao(resposta);
    r.XML = resposta.split(u'\n');
    return r;
}

void TF_eDoc_Nativo::prcInutilizarCTe(QObject* /*sender*/, const QString& aAno, const QString& aCNPJCPF,
                                      const QString& aModelo, const QString& aSerie, const QString& aNFIni,
                                      const QString& aNFFin, const QString& aJustificativa, TRetornoManager& pRetorno) {
    const QString resposta = spdCTe().InutilizarCT(aAno, aCNPJCPF, aModelo, aSerie, aNFIni, aNFFin, aJustificativa);
    pRetorno = LerRetornoInutilizacao(resposta);
    pRetorno.XML = resposta.split(u'\n');
}

bool TF_eDoc_Nativo::inutilizaPeloComponente(const TPedidoInutilizacaoLocal& pedido,
                                             TRetornoInutilizacaoLocal& retorno) {
    const TRetornoManager r = InutilizarNFe(pedido.ano, pedido.cnpj, pedido.modelo, pedido.serie, pedido.numeroInicial,
                                            pedido.numeroFinal, pedido.justificativa);
    retorno.codigo = r.codigoRetorno.trimmed();
    retorno.descricao = r.descricaoRetorno;
    retorno.protocolo = r.protocolo;
    retorno.xml = r.XML;
    return true;
}

void RegistraTF_eDoc_Nativo() {
    RegistraGerenciadorEdoc(TModoGerenciadorEdoc::ComponenteLocal, [] {
        TGerenciadorEdocCriado criado;
        auto* janela = Application ? Application->createForm<TF_eDoc_Nativo>() : new TF_eDoc_Nativo(nullptr);
        criado.janela = janela;
        criado.edoc = janela;
        criado.spdNFe = &janela->spdNFe();
        criado.spdCTe = &janela->spdCTe();
        criado.spdMDFe = &janela->spdMDFe();
        return criado;
    });
}

} // namespace zelta
