// The CT-e road of the local-component manager: each ticked bill in typing
// is checked, written as TX2, converted, signed and sent alone through the
// CT-e component, whose synchronous reply carries the authorisation; the
// reply sets the bill's situation. "Resolve" asks the authority for the
// situation of bills left in processing. The setters and checks are the
// manager window's: each commits by itself.
#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_eDoc_AverbacaoSeguro.h"
#include "edoc/U_eDoc_CTe.h"
#include "edoc/U_eDoc_EnvioNFe.h"
#include "edoc/U_eDoc_Nativo.h"
#include "edoc/U_eDoc_Nativo_EnvioNFe.h"
#include "platform/core/Exception.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LogPane.h"

#include <QFile>
#include <algorithm>

namespace zelta {

namespace {

const QColor kVermelho = QColor(Qt::red);

using TItemCTe = TItemGradeNativo;

QString lerArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

} // namespace

QList<TItemGradeNativo> itensNaOrdemDaGrade(TF_eDoc& janela, db::Query& selecao, const char* campoId,
                                            const char* campoNumero) {
    const QList<TItemGradeNativo> itens = manager::itensSelecao(selecao, campoId, campoNumero);
    QList<TItemGradeNativo> ordem;
    db::Query* grade = janela.documentosAtivos();
    if (!grade || !grade->active()) return itens;
    for (int linha = 0; linha < grade->rowCount(); ++linha) {
        const QString numero = grade->atRow(linha, [&] { return grade->fieldByName(campoNumero).asString(); });
        const auto achado = std::find_if(itens.cbegin(), itens.cend(),
                                         [&](const TItemGradeNativo& i) { return i.numero == numero; });
        if (achado != itens.cend()) ordem << *achado;
    }
    return ordem;
}

namespace {

class TEnvioCTeNativo {
public:
    explicit TEnvioCTeNativo(TF_eDoc_Nativo& janela) : janela_(janela), cte_(janela), nfe_(janela, janela.spdNFe()) {
        cte_.formaEmissao = [&janela] { return janela.RetornaFormaEmissaoCTe(); };
    }

    void enviar(db::Query& selecao) {
        try {
            if (!cte_.validarSelecaoEnvioCTe(selecao, QStringLiteral("E"))) return;
            janela_.RichProgresso->clear();
            transmitir(selecao);
            janela_.exibirLog(QString());
            // The takers of the bills just authorised get their XML and DACTE.
            janela_.gerenciaReenvioEmailsCteNativo(selecao, true);
            AverbarSeguroCTeNativo(janela_, selecao);
        } catch (const Abort&) {
            cte_.remarcarSelecaoCTe(selecao);
            throw;
        } catch (const std::exception& e) {
            cte_.remarcarSelecaoCTe(selecao);
            janela_.exibirLog(ui::exceptionMessage(e), kVermelho);
        }
    }

    TRetornoManager transmitir(db::Query& selecao) {
        TRetornoManager ultimo;
        TspdCTe& componente = janela_.spdCTe();
        const QString modo = janela_.RetornaFormaEmissaoCTe().descricao;
        for (const TItemCTe& item : itensNaOrdemDaGrade(janela_, selecao, "ID_CTE", "NUMERO_DOCUMENTO")) {
            // A bill that fails its checks has its faults in red and is not
            // sent: an empty TX2 would only be refused and stop the others.
            if (!cte_.validarTagsCTe(item.numero, int(item.id))) {
                janela_.exibirLog(
                    QStringLiteral("CTe ") + item.numero + QStringLiteral(" não enviado: corrija os campos indicados."),
                    kVermelho);
                janela_.exibirLog(QString());
                continue;
            }
            TCTe registro;
            registro.id_cte = int(item.id);
            registro.chave_acesso = item.chave;
            cte_.setarFormaEmissaoCTe(registro);
            cte_.setarSituacaoCTeProcessamento(item.id);
            cte_.moduloTX2().gerarTX2CTe(registro);
            const QString tx2 = QStringLiteral("Formato=tx2\n") + registro.CTe.join(u'\n');
            janela_.exibirLog(QStringLiteral("CTe ") + item.numero + QStringLiteral(" enviado a SEFAZ."));
            janela_.exibirLog(QStringLiteral("CTe ") + item.numero + QStringLiteral(" aguardando retorno da SEFAZ"));
            const QString resposta = componente.EnviarCTSincrono(componente.AssinarCT(componente.GerarXMLporTX2(tx2)));
            janela_.conexaoManager.validaException(resposta);
            TRetornoManager lido = LerRetornoEnvioCTeMDFe(resposta);
            // The key the bill went with: a contingency form made it anew.
            const QString chave = registro.chave_acesso;
            if (lido.chaveAcesso.isEmpty()) lido.chaveAcesso = chave;
            if (lido.chaveAcesso == chave && QFile::exists(componente.ArquivoXmlDestinatario(chave)))
                setarArquivoCTe(lerArquivo(componente.ArquivoXmlDestinatario(chave)), item.id, chave);
            try {
                TRetornoManager r = nfe_.converterRetornoNFe(item.id, lido, modo);
                r.numero_documento = item.numero;
                atualizarSituacao(r, false);
                cte_.exibirRetornoCTe(r);
                janela_.exibirLog(QString());
                ultimo = r;
            } catch (const Abort&) {
                throw;
            } catch (const std::exception& e) {
                janela_.exibirLog(ui::exceptionMessage(e), kVermelho);
            }
        }
        return ultimo;
    }

    void resolver(db::Query& selecao) {
        janela_.RichProgresso->clear();
        if (janela_.RetornaFormaEmissaoCTe().codigo != 1) {
            ui::Dialogs::messageDlg(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"),
                                    ui::mtWarning, ui::mbOK);
            return;
        }
        try {
            if (!cte_.validarSelecaoEnvioCTe(selecao, QStringLiteral("R"))) return;
            for (const TItemCTe& item : itensNaOrdemDaGrade(janela_, selecao, "ID_CTE", "NUMERO_DOCUMENTO")) {
                consultarResolver(item);
                janela_.exibirLog(QString());
            }
            AverbarSeguroCTeNativo(janela_, selecao);
        } catch (const Abort&) {
            cte_.remarcarSelecaoCTe(selecao);
            throw;
        } catch (const std::exception& e) {
            cte_.remarcarSelecaoCTe(selecao);
            janela_.exibirLog(ui::exceptionMessage(e), kVermelho);
        }
    }

    TRetornoManager consultarResolver(const TItemCTe& item) {
        TRetornoManager r;
        try {
            janela_.exibirLog(QStringLiteral("Consultando CTe ..."));
            const QString resposta = janela_.spdCTe().ConsultarCT(item.chave);
            TRetornoManager lido = LerRetornoConsultaProtocolo(resposta);
            if (lido.chaveAcesso.isEmpty()) lido.chaveAcesso = item.chave;
            // The authority's code becomes the bill's letter; a bill still
            // in processing there is written as a processing line and stays "P".
            r = nfe_.converterRetornoNFe(item.id, lido, QString());
            r.numero_documento = item.numero;
            if (r.situacao == u"P" || r.situacao.isEmpty()) {
                janela_.exibirLog(QStringLiteral("Setando parâmetros ..."));
                janela_.exibirLog(QStringLiteral("Resolvendo CTe..."));
                r.situacao = QStringLiteral("P");
            } else if (r.descricaoRetorno.isEmpty()) {
                r.descricaoRetorno = QStringLiteral("CTe Resolvido, faça as correções e transmita novamente");
            }
            janela_.exibirLog(QStringLiteral("Processando retorno..."));
            atualizarSituacao(r, true);
            cte_.exibirRetornoCTe(r);
        } catch (const Abort&) {
            throw;
        } catch (const std::exception& e) {
            janela_.exibirLog(ui::exceptionMessage(e), kVermelho);
        }
        return r;
    }

private:
    void atualizarSituacao(const TRetornoManager& r, bool resolvendo) {
        const QString& s = r.situacao;
        if (s == u"A")
            cte_.setarSituacaoCTeAutorizado(r);
        else if (s == u"G")
            cte_.setarSituacaoCTeDenegado(r.id_documento);
        else if (s == u"P")
            cte_.setarSituacaoCTeProcessamento(r.id_documento);
        else if (s == u"D" && resolvendo)
            cte_.setarSituacaoCTeDigitacao(r.id_documento);
        else if (s == u"C")
            setarCancelado(r);
    }

    // A bill the authority reports cancelled: its state, date and the
    // database's cancellation (its titles), inside the replication mode, as
    // one unit: a cancellation the database refuses leaves the bill as it was
    // for the next Resolve, never cancelled with its titles still open.
    void setarCancelado(const TRetornoManager& r) {
        cte_.gravarCanceladoCTe(r.id_documento, r.xmlDestinatario, r.dataCancelamento, true);
    }

    // Through the bills' own XML write: the copy lands only on the bill of its key.
    void setarArquivoCTe(const QString& xml, double idCte, const QString& chave) {
        if (xml.isEmpty()) return;
        TRetornoManager r;
        r.id_documento = idCte;
        r.chaveAcesso = chave;
        r.xmlDestinatario = xml;
        cte_.gravarXMLCTe(r);
    }

    TF_eDoc_Nativo& janela_;
    TCTeEdoc cte_;
    TEnvioNFeNativo nfe_;
};

} // namespace

void AverbarSeguroCTeNativo(TF_eDoc_Nativo& janela, db::Query& selecao) {
    // The bills as the run left them: a cancelled one endorses its cancellation.
    selecao.close();
    selecao.open();
    averbarSeguroCTes(janela, selecao, RegrasAverbacaoComponente());
}

void InstalaEnvioCTeNativo(TF_eDoc_Nativo& janela) {
    for (TPaginaEdoc pagina : {TPaginaEdoc::CTe}) {
        janela.defineRotinaAcao(pagina, TAcaoEdoc::Envia, [](TF_eDoc& j, db::Query& selecao) {
            TEnvioCTeNativo(static_cast<TF_eDoc_Nativo&>(j)).enviar(selecao);
        });
        janela.defineRotinaAcao(pagina, TAcaoEdoc::Resolve, [](TF_eDoc& j, db::Query& selecao) {
            TEnvioCTeNativo(static_cast<TF_eDoc_Nativo&>(j)).resolver(selecao);
        });
    }
}

} // namespace zelta
