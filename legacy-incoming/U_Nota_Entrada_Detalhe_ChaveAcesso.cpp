// The supplier's access key of an earlier incoming note at the tax
// authority: looked up in the store of documents addressed to the company,
// the store synchronised through the manager when the key is not there, and
// the outcome kept for the header's save, which refuses a key the authority
// does not hold as authorised.
#include "legacy-incoming/U_Nota_Entrada_Detalhe.h"

#include "frame/U_DataModule_Library.h"
#include "frame/PintaCampo.h"
#include "incoming/nfe/ConsultaChaveSefaz.h"
#include "legacy-incoming/U_Nota_Entrada.h"
#include "platform/core/Exception.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QThread>

namespace zelta {

namespace {

const char* const kVermelho = "color: #ff0000;";
const char* const kAzul = "color: #0000ff;";
const char* const kPreto = "color: #000000;";

} // namespace

void TF_Nota_Entrada_Detalhe::MontaConsultaChave() {
    auto* linha = static_cast<QHBoxLayout*>(PnConsultaChaveAcesso->layout());
    SBConsultaSEFAZ = new ui::SpeedButton(QStringLiteral("SBConsultaSEFAZ"), QStringLiteral("SEFAZ"),
                                          PnConsultaChaveAcesso, QStringLiteral("Consultar situação da Nota na SEFAZ."));
    SBSinconizaSEFAZ = new ui::SpeedButton(QStringLiteral("SBSinconizaSEFAZ"), QStringLiteral("Sincronizar"),
                                           PnConsultaChaveAcesso, QStringLiteral("Sincronizar com SEFAZ."));
    SBResultadoSefazOk = new ui::SpeedButton(QStringLiteral("SBResultadoSefazOk"), QStringLiteral("OK"), PnConsultaChaveAcesso);
    SBResultadoSefazErro =
        new ui::SpeedButton(QStringLiteral("SBResultadoSefazErro"), QStringLiteral("Erro"), PnConsultaChaveAcesso);
    for (ui::SpeedButton* b : {SBResultadoSefazOk, SBResultadoSefazErro}) {
        b->setAttribute(Qt::WA_TransparentForMouseEvents);
        b->hide();
    }
    linha->insertWidget(0, SBConsultaSEFAZ);
    linha->insertWidget(1, SBSinconizaSEFAZ);
    linha->insertWidget(2, SBResultadoSefazOk);
    linha->insertWidget(3, SBResultadoSefazErro);
    ui::bindClick(SBConsultaSEFAZ, this, &TF_Nota_Entrada_Detalhe::SBConsultaSEFAZClick);
    ui::bindClick(SBSinconizaSEFAZ, this, &TF_Nota_Entrada_Detalhe::SBSinconizaSEFAZClick);
    ui::bindExit(DBEdit_ChaveAcessoNFe, this, &TF_Nota_Entrada_Detalhe::DBEdit_ChaveAcessoNFeExit);
}

void TF_Nota_Entrada_Detalhe::MostraResultadoSefaz(const QString& texto, const char* cor) {
    LblResultadoSefaz->setStyleSheet(QString::fromLatin1(cor));
    LblResultadoSefaz->setText(texto);
    LblResultadoSefaz->show();
    LblResultadoSefaz->repaint();
}

void TF_Nota_Entrada_Detalhe::DBEdit_ChaveAcessoNFeExit(QObject*) {
    const QString chave = campo("CHAVE_ACESSO_NFE").asString().trimmed();
    if (chave.isEmpty()) {
        ErroChaveAcessoSefaz = QStringLiteral("N");
        return;
    }
    SBConsultaSEFAZ->setEnabled(true);
    SBSinconizaSEFAZ->setEnabled(true);
    ReiniciaConsultaChaveAcesso();
    const QString texto = DBEdit_ChaveAcessoNFe->text();
    // The key is queried once per change; the edit's text is remembered even when the query fails.
    const auto lembra = qScopeGuard([this, texto] { v_ChaveAcessoNfe = texto; });
    if (PnConsultaChaveAcesso->isVisibleTo(Panel19) && texto != v_ChaveAcessoNfe) {
        SincronizaTecnoSpeed = 0;
        ConsultaChaveAcessoSefaz();
    }
}

void TF_Nota_Entrada_Detalhe::PreparaResultadoSefaz() {
    SBResultadoSefazOk->hide();
    SBResultadoSefazErro->hide();
    LblResultadoSefaz->clear();
    LblResultadoSefaz->hide();
}

void TF_Nota_Entrada_Detalhe::SBConsultaSEFAZClick(QObject*) {
    PreparaResultadoSefaz();
    SincronizaDocumentosSefaz();
}

void TF_Nota_Entrada_Detalhe::SBSinconizaSEFAZClick(QObject*) {
    PreparaResultadoSefaz();
    ConsultaChaveAcessoSefaz();
}

ParametrosManagerXml TF_Nota_Entrada_Detalhe::ConfiguraConexaoManager() {
    const ParametrosManagerXml p = ParametrosManagerXml::DaEmpresaAtual();
    const QString ausente = p.Ausente();
    if (!ausente.isEmpty()) {
        MostraResultadoSefaz(ausente, kVermelho);
        throw Exception(QStringLiteral("Atenção! Host não configurado para CNPJ ") + p.cnpj);
    }
    ServerURL = p.ServerURL();
    return p;
}

std::unique_ptr<TConsultaChaveSefaz> TF_Nota_Entrada_Detalhe::ConexaoManager() {
    return std::make_unique<TConsultaChaveSefaz>(ConfiguraConexaoManager(), nullptr, timeoutSefazMs);
}

void TF_Nota_Entrada_Detalhe::ConsultaChaveAcessoSefaz() {
    if (TimerSefaz->isActive()) TimerSefaz->stop();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restaura = qScopeGuard([this] {
        QGuiApplication::restoreOverrideCursor();
        TimerSefaz->start();
    });
    const QString chave = campo("CHAVE_ACESSO_NFE").asString().trimmed();
    if (chave.isEmpty()) return;
    const std::unique_ptr<TConsultaChaveSefaz> consulta = ConexaoManager();
    const db::Field& entrada = campo("DATA_ENTRADA");
    const db::Field& emissao = campo("DATA_EMISSAO");
    const QString formato = QStringLiteral("dd/MM/yyyy");
    QString inicial, final_;
    if (!entrada.isNull() && !emissao.isNull()) {
        inicial = emissao.asDateTime().toString(formato);
        final_ = entrada.asDateTime().toString(formato);
    } else {
        // Without the issue date the key is looked for in the fortnight before the entry.
        inicial = entrada.asDateTime().addDays(-15).toString(formato);
        final_ = entrada.asDateTime().toString(formato);
    }
    const QList<NFeStruct> notas = consulta->Consulta(chave, inicial, final_);
    for (const NFeStruct& n : notas) {
        if (n.chave.trimmed() != chave) continue;
        if (n.situacao != QLatin1String("AUTORIZADA")) {
            MostraResultadoSefaz(QStringLiteral("Nota Cancelada na SEFAZ!"), kVermelho);
            ErroChaveAcessoSefaz = n.situacao;
            ui::Dialogs::messageDlg(QStringLiteral("Não é permitido gravar essa Nota pois ela se encontra ") + n.situacao +
                                        QStringLiteral(" na SEFAZ! Por favor, verifique!"),
                                    ui::mtError, ui::mbOK);
        } else {
            LblResultadoSefaz->hide();
            SBResultadoSefazErro->hide();
            SBResultadoSefazOk->show();
            ErroChaveAcessoSefaz = QStringLiteral("N");
        }
    }
    if (!notas.isEmpty()) return;
    if (SincronizaTecnoSpeed == 1) {
        MostraResultadoSefaz(QStringLiteral("Nota não localizada na SEFAZ! Tente a opção Sincronizar!"), kVermelho);
        ui::Dialogs::messageDlg(
            QStringLiteral("Nota não localizada na SEFAZ! Pode ser que existam Documentos que não foram "
                           "sincronizados!\rPor favor, informe a Data de Entrada e Emissão da nota, verifique clicando "
                           "no botão\r\"Sincronizar com SEFAZ\" e repita a operação! "),
            ui::mtError, ui::mbOK);
        ErroChaveAcessoSefaz = QStringLiteral("NÃO LOCALIZADA");
        SincronizaTecnoSpeed = 0;
        return;
    }
    SincronizaDocumentosSefaz();
}

void TF_Nota_Entrada_Detalhe::SincronizaDocumentosSefaz() {
    SBResultadoSefazOk->hide();
    SBResultadoSefazErro->hide();
    TimerSefaz->stop();
    LblResultadoSefaz->show();
    const std::unique_ptr<TConsultaChaveSefaz> conexao = ConexaoManager();
    const auto reinicia = qScopeGuard([this] { TimerSefaz->start(); });
    ErroChaveAcessoSefaz = QStringLiteral("NÃO LOCALIZADA");
    MostraResultadoSefaz(QStringLiteral("Enviando solicitação a Sefaz...(esse processo demora um pouco)"), kPreto);
    const QString resposta = conexao->Sincroniza();
    SincronizaTecnoSpeed = 1;
    const QString d = conexao->parametros().delimitador;
    const auto pausa = [this] {
        LblResultadoSefaz->clear();
        LblResultadoSefaz->repaint();
        QThread::msleep(pausaSefazMs);
    };
    switch (TConsultaChaveSefaz::Classifica(resposta, d)) {
    case TConsultaChaveSefaz::Retorno::MaisDocumentos:
        pausa();
        MostraResultadoSefaz(QStringLiteral("Existem mais documentos, por favor repita a operação."), kVermelho);
        ConsultaChaveAcessoSefaz();
        break;
    case TConsultaChaveSefaz::Retorno::Concluido:
        pausa();
        MostraResultadoSefaz(QStringLiteral("Sincronismo OK. Não existem mais documentos para sincronizar."), kAzul);
        ConsultaChaveAcessoSefaz();
        break;
    case TConsultaChaveSefaz::Retorno::ConsumoIndevido:
        pausa();
        MostraResultadoSefaz(QStringLiteral("Consumo indevido, tente mais tarde."), kVermelho);
        break;
    case TConsultaChaveSefaz::Retorno::Erro:
        pausa();
        MostraResultadoSefaz(TConsultaChaveSefaz::TextoErro(resposta, d), kVermelho);
        SBResultadoSefazErro->show();
        SBResultadoSefazOk->hide();
        break;
    }
}

bool TF_Nota_Entrada_Detalhe::VerificaParametroConsultaChave() {
    const int consulta = db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ NVL(CONSULTA_CHAVE_ACESSO_SEFAZ, 0) FROM "
                                                          "ZELTA_MAT.NOTA_ENTRADA_PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"),
                                           {{QStringLiteral("EMPRESA"), campo("CODIGO_EMPRESA").value()}}, 0)
                             .toInt();
    return campo("CODIGO_MODELO_DOCUMENTO").asString() == QLatin1String("55") && consulta > 0;
}

void TF_Nota_Entrada_Detalhe::ExibeChaveAcesso() {
    const QVariant modelo = campo("ID_MODELO_DOCUMENTO_EFD").value();
    const int eletronico =
        modelo.isNull() ? 0
                        : db::Query::scalar(QStringLiteral("SELECT /*PRG #1754*/ NVL(ELETRONICO, 0) FROM "
                                                           "ZELTA_FIS.MODELO_DOCUMENTO_EFD WHERE ID_MODELO_DOCUMENTO_EFD = :ID"),
                                            {{QStringLiteral("ID"), modelo}}, 0)
                              .toInt();
    const bool editavel = campo("IMPRIME_NOTA").asInteger() == 0 && eletronico == 1;
    // Locking the edit under the clerk's cursor leaves the focus with the
    // window, not with whatever edit comes next (whose entry rules would run).
    if (!editavel && focusWidget() == DBEdit_ChaveAcessoNFe) DBEdit_ChaveAcessoNFe->clearFocus();
    DBEdit_ChaveAcessoNFe->setEnabled(editavel);
    PintaCampo(DBEdit_ChaveAcessoNFe, editavel);
}

} // namespace zelta
