#include "edoc/U_eDoc_Inutilizacao.h"
#include "platform/db/GuardedWrite.h"
#include "platform/net/OwedCall.h"

#include <QRegularExpression>
#include "edoc/U_ManagerEdoc.h"
#include "edoc/U_eDoc.h"
#include "edoc/U_eDoc_Controles.h"

#include "frame/U_ZELTA.h"
#include "platform/core/Exception.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ToolBar.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace zelta {

namespace {

TInutilizacaoLocal& rotinaLocal() {
    static TInutilizacaoLocal rotina;
    return rotina;
}

const QString kErroInutilizacao = QStringLiteral("Problemas ao inutilizar faixa de numeração!");

// The company's rows that carry a protocol, newest first. For NFS-e only
// the company's NFS-e series, each in mode "M" (always the manager service).
const char* const kSqlInutilizacoes = R"(SELECT I.ID_INUTILIZACAO_NFE, I.SERIE, I.NUMERO_INICIAL, I.NUMERO_FINAL,
       SUBSTR(I.MOTIVO, 1, 250) MOTIVO, I.DATA_CRIACAO, I.NUMERO_PROTOCOLO, I.USUARIO_CRIACAO,
       DECODE(I.INDICADOR_OPERACAO, 0, '0 - Entrada', 1, '1 - Saída') OPERACAO,
       DECODE(:NFSE, 0, P.MENSAGEIRO, 'M') MODO
  FROM ZELTA_MAT.INUTILIZACAO_NFE I, ZELTA_NFE.PARAMETROS P
 WHERE I.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND I.NUMERO_PROTOCOLO IS NOT NULL
   AND P.CODIGO_EMPRESA(+) = I.CODIGO_EMPRESA
   AND (:NFSE = 0
        OR I.SERIE = (SELECT V.SERIE_NFSE FROM ZELTA_VEN.PARAMETROS V WHERE V.CODIGO_EMPRESA = I.CODIGO_EMPRESA))
 ORDER BY I.DATA_CRIACAO DESC, I.ID_INUTILIZACAO_NFE DESC)";

const char* const kSqlConfiguracao = R"(SELECT P.EDOC_USUARIO, P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO, P.EDOC_SENHA, P.MENSAGEIRO,
       ZELTA.SO_NUMERO(E.CGC) CNPJ, TO_CHAR(SYSDATE, 'YY') ANO
  FROM ZELTA_NFE.PARAMETROS P, ZELTA_FIS.EMPRESA E
 WHERE E.CODIGO_EMPRESA = P.CODIGO_EMPRESA
   AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA)";

const char* const kSqlInsere = R"(INSERT INTO ZELTA_MAT.INUTILIZACAO_NFE
  (ID_INUTILIZACAO_NFE, SERIE, NUMERO_INICIAL, NUMERO_FINAL, DATA_CRIACAO, USUARIO_CRIACAO, MOTIVO,
   CODIGO_EMPRESA, NUMERO_PROTOCOLO, INDICADOR_OPERACAO)
VALUES
  (:ID_INUTILIZACAO_NFE, :SERIE, :NUMERO_INICIAL, :NUMERO_FINAL, SYSDATE, USER, :MOTIVO,
   :CODIGO_EMPRESA, :NUMERO_PROTOCOLO, :INDICADOR_OPERACAO))";

// A row of the same range still without a protocol: the mark of a try whose reply was lost.
const char* const kSqlPendente = R"(SELECT MIN(ID_INUTILIZACAO_NFE) FROM ZELTA_MAT.INUTILIZACAO_NFE
 WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND SERIE = :SERIE
   AND NUMERO_INICIAL = :NUMERO_INICIAL AND NUMERO_FINAL = :NUMERO_FINAL
   AND NUMERO_PROTOCOLO IS NULL)";

const QString kFaixaJaInutilizada =
    QStringLiteral("A faixa já estava inutilizada na SEFAZ por um pedido anterior cuja resposta não chegou: registrada.");

// The authority's refusal of a range it voided already (256, or 563 for the same request).
bool respostaFaixaJaInutilizada(const QString& resposta) {
    return resposta.contains(QStringLiteral("256")) || resposta.contains(QStringLiteral("|563|")) ||
           resposta.contains(QStringLiteral("ja inutilizada"), Qt::CaseInsensitive) ||
           resposta.contains(QStringLiteral("já inutilizada"), Qt::CaseInsensitive);
}

void apagaLinha(double id) {
    db::Query apaga(DataBaseName());
    apaga.sql().setText(QStringLiteral("DELETE FROM ZELTA_MAT.INUTILIZACAO_NFE WHERE ID_INUTILIZACAO_NFE = :ID AND NUMERO_PROTOCOLO IS NULL"));
    apaga.paramByName(QStringLiteral("ID")).setValue(id);
    apaga.execSql();
}

// The operation list is changed with the mouse only: a key never moves it.
class IgnoraTeclado : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* e) override {
        return e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease;
    }
};

} // namespace

void RegistraInutilizacaoLocal(TInutilizacaoLocal rotina) { rotinaLocal() = std::move(rotina); }
const TInutilizacaoLocal& InutilizacaoLocal() { return rotinaLocal(); }

bool respostaInutilizacaoRecusada(const QString& resposta) {
    return resposta.contains(QStringLiteral("EXCEPTION"))
        || resposta.contains(QStringLiteral("REJEICAO"), Qt::CaseInsensitive)
        || resposta.contains(QStringLiteral("Rejeição"), Qt::CaseInsensitive)
        || !resposta.contains(QStringLiteral("|102|"));
}

QString textoRecusaInutilizacao(const QString& resposta) {
    const qsizetype primeira = resposta.indexOf(u',');
    const qsizetype segunda = primeira < 0 ? -1 : resposta.indexOf(u',', primeira + 1);
    // A reply without two fields before its text is shown whole: nothing of it is lost.
    return segunda < 0 ? resposta : resposta.mid(segunda + 1);
}

void lerRetornoInutilizacao(const QString& resposta, QString& protocolo, QString& mensagem) {
    QString texto = resposta.trimmed();
    texto.replace(u'|', u' ').replace(u';', u' ');
    const qsizetype branco = texto.indexOf(u' ');
    protocolo = branco < 0 ? texto : texto.left(branco);
    const QString resto = branco < 0 ? QString() : texto.mid(branco + 1);
    const qsizetype virgula = resto.indexOf(u',');
    mensagem = virgula < 0 ? resto : resto.mid(virgula + 1);
}

TF_Inutilizacao_eDoc::TF_Inutilizacao_eDoc(QWidget* owner) : TF_InutilizacaoFaixa(owner) {
    setObjectName(QStringLiteral("F_Inutilizacao_eDoc"));
    setCaption(QStringLiteral("Inutilização"));
    montaTela();
    fireCreate();
}

void TF_Inutilizacao_eDoc::montaTela() {
    B_Inutilizar = B_Grava;
    B_Inutilizar->setObjectName(QStringLiteral("B_Inutilizar"));
    B_Inutilizar->setToolTip(QStringLiteral("Inutilizar a faixa de numeração"));

    QFormLayout* form = montaEntrada();
    montaFaixa(form, false,
               [this](QLineEdit* e) { connect(e, &QLineEdit::textEdited, this, [this] { iniciaLinha(); }); });
    cbxOperacao = new QComboBox(form->parentWidget());
    cbxOperacao->setObjectName(QStringLiteral("cbxOperacao"));
    cbxOperacao->addItems({QStringLiteral("0 - Entrada"), QStringLiteral("1 - Saída")});
    cbxOperacao->setCurrentIndex(1);
    cbxOperacao->installEventFilter(new IgnoraTeclado(cbxOperacao));
    form->addRow(QStringLiteral("Operação"), cbxOperacao);

    montaLista(colunasFaixa("MOTIVO", 240) << ColunaLista{"colOperacao", "OPERACAO", QStringLiteral("Operação"), 90},
               kSqlInutilizacoes);
    resize(900, 460);
}

int TF_Inutilizacao_eDoc::empresa() const {
    if (codigoEmpresa > 0) return codigoEmpresa;
    if (auto* janela = qobject_cast<TF_eDoc*>(parentWidget())) {
        const int daJanela = janela->codigoEmpresaJanela();
        if (daJanela > 0) return daJanela;
    }
    return EmpresaAtual();
}

void TF_Inutilizacao_eDoc::setarTipoInutilizacao(int tipo) { tipoNFSe_ = tipo; }

void TF_Inutilizacao_eDoc::FormShow(QObject* sender) {
    TF_InutilizacaoFaixa::FormShow(sender);
    abreLista();
    abreEntrada();
}

void TF_Inutilizacao_eDoc::abreLista() {
    Q_Inutilizacoes.open({{QStringLiteral("CODIGO_EMPRESA"), empresa()},
                          {QStringLiteral("NFSE"), tipoNFSe_ == 0 ? 0 : 1}});
}

void TF_Inutilizacao_eDoc::abreEntrada() {
    limpaFaixa();
    idNovaLinha_ = 0;
    operacaoNovaLinha_ = -1;
}

// The first keystroke starts the row: its id and its operation are fixed
// then, so a later change of the operation list does not reach it.
void TF_Inutilizacao_eDoc::iniciaLinha() {
    if (idNovaLinha_ > 0) return;
    idNovaLinha_ = ProximoValorSequence(QStringLiteral("ZELTA_MAT.SQ_INUTILIZACAO_NFE"));
    operacaoNovaLinha_ = cbxOperacao->currentIndex();
}

void TF_Inutilizacao_eDoc::inutiliza() {
    if (!validaFaixa({})) return;
    iniciaLinha();
    InutilizarFaixa(edtFaixaInicial->text().trimmed(), edtFaixaFinal->text().trimmed(), empresa(),
                    edtSerie->text().trimmed(), edtMotivo->text().trimmed());
}

void TF_Inutilizacao_eDoc::InutilizarFaixa(const QString& numeroInicial, const QString& numeroFinal, int empresa,
                                           const QString& serie, const QString& motivo) {
    try {
        db::Query config(DataBaseName());
        config.open(QString::fromUtf8(kSqlConfiguracao), {{QStringLiteral("CODIGO_EMPRESA"), empresa}});
        if (config.isEmpty())
            throw Exception(QStringLiteral("Os parâmetros de documentos eletrônicos da empresa %1 não estão cadastrados.")
                                .arg(empresa));
        const QString ano = QString::number(config.fieldByName("ANO").asString().toInt());
        const QString cnpj = config.fieldByName("CNPJ").asString();
        const bool manager = tipoNFSe_ != 0 || config.fieldByName("MENSAGEIRO").asString() == u"M";
        if (manager)
            inutilizaPeloManager(numeroInicial, numeroFinal, serie, motivo, ano, cnpj, empresa);
        else
            inutilizaLocal(numeroInicial, numeroFinal, serie, motivo, ano, cnpj, empresa);
    } catch (const Abort&) {
        throw;
    } catch (const std::exception& e) {
        ui::Dialogs::messageDlg(kErroInutilizacao + u'\r' + TraduzMensagemErro(ui::exceptionMessage(e)), ui::mtError, ui::mbOK);
    }
}

void TF_Inutilizacao_eDoc::inutilizaPeloManager(const QString& numeroInicial, const QString& numeroFinal,
                                                const QString& serie, const QString& motivo, const QString& ano,
                                                const QString& cnpj, int empresa) {
    TConexaoManagerEdoc conexao;
    // Settings missing were shown by the connection; nothing is sent.
    if (!conexao.configurarConexaoManager(empresa, cnpj)) return;
    serverUrl_ = conexao.ServerURL();
    const QString edocGrupo =
        db::Query::scalar(QStringLiteral("SELECT EDOC_GRUPO FROM ZELTA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = :E"),
                          {{QStringLiteral("E"), empresa}})
            .toString();
    QString mensagem, recusa;
    const RespostaInutilizacao r = inutilizaDevida(serie, numeroInicial, numeroFinal, motivo, empresa, [&](bool pendente) {
        const QString resposta = conexao.post(
            TConexaoManagerEdoc::caminho(tipoNFSe_ != 0 ? QStringLiteral("nfse") : QStringLiteral("nfe"),
                                         QStringLiteral("inutiliza")),
            {{QStringLiteral("Grupo"), edocGrupo},
             {QStringLiteral("CNPJ"), cnpj},
             {QStringLiteral("Ano"), ano},
             {QStringLiteral("Serie"), serie},
             {QStringLiteral("NFIni"), numeroInicial},
             {QStringLiteral("NFFin"), numeroFinal},
             {QStringLiteral("Justificativa"), motivo}});
        RespostaInutilizacao lida;
        const bool recusada = respostaInutilizacaoRecusada(resposta);
        if (recusada && !(pendente && respostaFaixaJaInutilizada(resposta))) {
            recusa = textoRecusaInutilizacao(resposta);
            return lida;
        }
        lerRetornoInutilizacao(resposta, lida.protocolo, mensagem);
        if (recusada) {
            mensagem = kFaixaJaInutilizada;
            // A refusal as void already carries no protocol of its own.
            if (!QRegularExpression(QStringLiteral("^\\d{15}$")).match(lida.protocolo).hasMatch())
                lida.protocolo = QStringLiteral("cStat 256");
        }
        lida.aceita = true;
        return lida;
    });
    if (!r.aceita) throw Exception(recusa);
    setarProtocolo(r.protocolo);
    setarRetorno(mensagem);
    ui::Dialogs::messageDlg(mensagem, ui::mtInformation, ui::mbOK);
    abreLista();
    abreEntrada();
}

void TF_Inutilizacao_eDoc::inutilizaLocal(const QString& numeroInicial, const QString& numeroFinal, const QString& serie,
                                          const QString& motivo, const QString& ano, const QString& cnpj, int empresa) {
    const TPedidoInutilizacaoLocal pedido{ano, cnpj, QStringLiteral("55"), serie, numeroInicial, numeroFinal, motivo};
    TRetornoInutilizacaoLocal r;
    // The manager that opened the dialog asks its own component; otherwise the installed routine.
    auto* gerenciador = dynamic_cast<TF_eDoc*>(parentWidget());
    const TInutilizacaoLocal& rotina = InutilizacaoLocal();
    const QString indisponivel = QStringLiteral("A inutilização pelo componente local não está disponível nesta instalação.");
    if (!gerenciador && !rotina) throw Exception(indisponivel);
    bool semComponente = false, jaInutilizada = false;
    const RespostaInutilizacao gravada = inutilizaDevida(serie, numeroInicial, numeroFinal, motivo, empresa, [&](bool pendente) {
        if (!gerenciador || !gerenciador->inutilizaPeloComponente(pedido, r)) {
            // Nothing was asked: the range's row goes with the refusal.
            if (!rotina) {
                semComponente = true;
                return RespostaInutilizacao{};
            }
            r = rotina(pedido);
        }
        jaInutilizada = pendente && (r.codigo == u"256" || r.codigo == u"563");
        return RespostaInutilizacao{r.codigo == u"102" || jaInutilizada, r.protocolo, &r.xml};
    });
    if (semComponente) throw Exception(indisponivel);
    setarProtocolo(r.protocolo);
    setarRetorno(r.descricao);
    ui::Dialogs::messageDlg(jaInutilizada ? kFaixaJaInutilizada : r.codigo + QStringLiteral(" - ") + r.descricao,
                            ui::mtInformation, ui::mbOK);
    if (!gravada.aceita) return;
    abreLista();
    abreEntrada();
}

// The range's row is the mark of what the authority is asked to void: it is
// committed without a protocol (the list shows none such) before the call, so
// that a range the authority voided is never lost to a failed write after it.
TF_Inutilizacao_eDoc::RespostaInutilizacao TF_Inutilizacao_eDoc::inutilizaDevida(
    const QString& serie, const QString& numeroInicial, const QString& numeroFinal, const QString& motivo, int empresa,
    const std::function<RespostaInutilizacao(bool pendente)>& pede) {
    // A try whose reply was lost left its row: the same range is asked again
    // and its row settled, the authority never voiding a range twice.
    const QVariant pendente = db::Query::scalar(QString::fromUtf8(kSqlPendente),
                                                {{QStringLiteral("CODIGO_EMPRESA"), empresa},
                                                 {QStringLiteral("SERIE"), serie},
                                                 {QStringLiteral("NUMERO_INICIAL"), numeroInicial.toLongLong()},
                                                 {QStringLiteral("NUMERO_FINAL"), numeroFinal.toLongLong()}});
    if (!pendente.isNull())
        idNovaLinha_ = pendente.toDouble();
    else
        iniciaLinha();
    RespostaInutilizacao resposta;
    net::OwedCall passos;
    passos.subject = QStringLiteral("O pedido de inutilização da faixa %1 a %2").arg(numeroInicial, numeroFinal);
    passos.databaseName = DataBaseName();
    passos.mark = [&] {
        if (!pendente.isNull()) return;
        db::Query insere(DataBaseName());
        insere.sql().setLines(QString::fromUtf8(kSqlInsere).split(u'\n'));
        insere.paramByName(QStringLiteral("ID_INUTILIZACAO_NFE")).setValue(idNovaLinha_);
        insere.paramByName(QStringLiteral("SERIE")).setValue(serie);
        insere.paramByName(QStringLiteral("NUMERO_INICIAL")).setValue(numeroInicial.toLongLong());
        insere.paramByName(QStringLiteral("NUMERO_FINAL")).setValue(numeroFinal.toLongLong());
        insere.paramByName(QStringLiteral("MOTIVO")).setValue(motivo);
        insere.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
        insere.paramByName(QStringLiteral("NUMERO_PROTOCOLO")).setValue(QVariant());
        insere.paramByName(QStringLiteral("INDICADOR_OPERACAO")).setValue(operacaoNovaLinha_ < 0 ? 1 : operacaoNovaLinha_);
        insere.execSql();
    };
    passos.unmark = [&] { apagaLinha(idNovaLinha_); };
    passos.call = [&] { resposta = pede(!pendente.isNull()); };
    passos.record = [&] {
        if (!resposta.aceita) {
            // Refused: the authority holds nothing of the range.
            apagaLinha(idNovaLinha_);
            return;
        }
        db::Query atualiza(DataBaseName());
        atualiza.sql().setLines({QStringLiteral("UPDATE ZELTA_MAT.INUTILIZACAO_NFE SET NUMERO_PROTOCOLO = :NUMERO_PROTOCOLO,"),
                                 QStringLiteral("       XML = NVL(:XML, XML)"),
                                 QStringLiteral(" WHERE ID_INUTILIZACAO_NFE = :ID_INUTILIZACAO_NFE"),
                                 QStringLiteral("   AND NUMERO_PROTOCOLO IS NULL")});
        atualiza.paramByName(QStringLiteral("NUMERO_PROTOCOLO")).setValue(resposta.protocolo);
        atualiza.paramByName(QStringLiteral("XML")).setValue(resposta.xml ? QVariant(resposta.xml->join(QStringLiteral("\r\n")))
                                                                         : QVariant());
        atualiza.paramByName(QStringLiteral("ID_INUTILIZACAO_NFE")).setValue(idNovaLinha_);
        atualiza.execSql();
        db::requireWritten(atualiza,
                           QStringLiteral("SELECT COUNT(*) FROM ZELTA_MAT.INUTILIZACAO_NFE WHERE ID_INUTILIZACAO_NFE = :ID"),
                           {{QStringLiteral("ID"), idNovaLinha_}});
    };
    net::callOwed(passos);
    return resposta;
}

void InstalaInutilizacao(TF_eDoc& janela) {
    const auto abre = [](int nfse) {
        return [nfse](TF_eDoc& j, db::Query&) {
            TF_Inutilizacao_eDoc dialogo(&j);
            dialogo.setarTipoInutilizacao(nfse);
            dialogo.showModal();
        };
    };
    janela.defineRotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::Inutiliza, abre(0));
    janela.defineRotinaAcao(TPaginaEdoc::NFSe, TAcaoEdoc::Inutiliza, abre(1));
}

bool TF_eDoc::inutilizaPeloComponente(const TPedidoInutilizacaoLocal&, TRetornoInutilizacaoLocal&) { return false; }

} // namespace zelta
