#include "edoc/U_eDoc_Nativo_EnvioNFe.h"

#include "edoc/U_ControleTipoDocumento.h"
#include "edoc/U_eDoc_Controles.h"
#include "edoc/U_eDoc_ExportacaoNFe.h"
#include "edoc/U_eDoc_EnvioNFe.h"
#include "edoc/U_eDoc_Nativo.h"
#include "edoc/U_eDocTX2.h"
#include "frame/XmlGuardado.h"
#include "platform/core/Exception.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Query.h"
#include "platform/net/OwedCall.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LogPane.h"
#include "platform/ui/PageControl.h"

#include <QFile>
#include <QList>
#include <QPair>
#include <QStringDecoder>
#include <tuple>
#include <utility>

namespace zelta {

namespace {

const QString kProblemasNFe = QStringLiteral("Atenção! O Manager eDoc encontrou problemas com esta NFe! Verifique! \r");
const QString kProblemasDocumento =
    QStringLiteral("Atenção! O Manager eDoc encontrou problemas com este documento! Verifique! \r");

template <class Passo, class... Args>
void executaPasso(const Passo& passo, Args&&... args) {
    if (passo) passo(std::forward<Args>(args)...);
}

QString leArquivoUtf8(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(arquivo.readAll());
}

} // namespace

// --- Server writes ----------------------------------------------------------------------------

void gravarReciboNFe(double idNota, const QString& recibo) {
    // The receipt is written under replication mode so the copy sites take it
    // as the authority's, and the mode is switched off whatever happens. It
    // lands only on the note still in processing for the batch it names.
    executaGravacaoReplicada(QStringLiteral("Problemas ao setar o recibo na NFe! \r"), [&](db::Query& q) {
        q.sql().setText(
            QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET NUMERO_RECIBO = :pNumeroRecibo\n"
                           " WHERE ID_NOTA_FISCAL = :p_id_nota AND SITUACAO = 'P'"));
        q.paramByName(QStringLiteral("pNumeroRecibo")).setValue(recibo);
        q.paramByName(QStringLiteral("p_id_nota")).setValue(idNota);
        q.execSql();
        db::requireWritten(q, kContaNotaFiscal, {{QStringLiteral("p_id_nota"), idNota}});
    });
}

// The authorised copy lands only on the note of its key and, when
// `somenteSemXml`, only where none is kept (blanks are none): a copy another
// session stored first stays.
void gravarXmlNFeArquivo(double idNota, const QString& chave, const QString& xml, bool somenteSemXml) {
    if (!temXmlGuardado(xml)) return;
    executaGravacao(QStringLiteral("Problemas ao setar o XML na NFe!\r"), [&](db::Query& q) {
        q.sql().setText(
            QStringLiteral("UPDATE ZELTA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = :xml\n"
                           " WHERE ID_NOTA_FISCAL = :p_id_nota AND NVL(TRIM(CHAVE_ACESSO), :chave) = :chave") +
            (somenteSemXml ? QStringLiteral("\n   AND LTRIM(ARQUIVO_NFE, :brancos) IS NULL") : QString()));
        q.paramByName(QStringLiteral("xml")).setValue(xml);
        if (somenteSemXml) q.paramByName(QStringLiteral("brancos")).setValue(kBrancosXml.toString());
        q.paramByName(QStringLiteral("p_id_nota")).setValue(idNota);
        q.paramByName(QStringLiteral("chave")).setValue(chave.trimmed());
        q.execSql();
        if (somenteSemXml && q.rowsAffected() == 0 && xmlGuardadoNFe(idNota)) return;
        db::requireWritten(q, kContaNotaFiscal, {{QStringLiteral("p_id_nota"), idNota}});
    });
}

bool xmlGuardadoNFe(double idNota) {
    return temXmlGuardado(
        db::Query::scalar(QStringLiteral("SELECT ARQUIVO_NFE FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id"),
                          {{QStringLiteral("id"), idNota}})
            .toString());
}

void validarRegraTransportadora(double idNota) {
    executaBloco(QStringLiteral("BEGIN\n"
                                "  ZELTA_NFE.pkg_nota_fiscal.validaregratransportadora(:id_nota);\n"
                                "END;"),
                 {{QStringLiteral("id_nota"), idNota}}, QStringLiteral("Problemas na Validação\r"));
}

QString marcaContingenciaNFe(const QString& modo, const QString& motivo) {
    const QString m = motivo.toUpper();
    const QString forma = modo.toUpper();
    const auto tem = [&m](const char* texto) { return m.contains(QLatin1String(texto)); };
    if (forma == u"FS-DA" && tem("REGISTRADA") && tem("999")) return QStringLiteral("FS-DA");
    if (forma == u"CONTINGENCIA" && tem("REGISTRADA")) return QStringLiteral("CONTINGENCIA");
    if (forma == u"DPEC" && tem("DPEC") && tem("124") && tem("RECEBIDO")) return QStringLiteral("DPEC");
    if (forma == u"EPEC" && tem("EPEC") && tem("124") && (tem("RECEBIDO") || tem("ENVIAD"))) return QStringLiteral("EPEC");
    return {};
}

// --- The road ---------------------------------------------------------------------------------

TEnvioNFeNativo::TEnvioNFeNativo(TF_eDoc_Nativo& janela, TspdNFe& nfe)
    : janela_(janela), nfe_(nfe), tx2_(std::make_shared<TDataModule_TX2NFe>()) {
    tx2_->codigoEmpresa = janela_.codigoEmpresaJanela();
    tx2_->conexaoManager = &janela_.conexaoManager;
    if (janela_.lblAmbiente) tx2_->rotuloAmbiente = janela_.lblAmbiente->text();
    tx2_->gruposComponenteLocal = true;
    tx2_->exibirLog = [this](const QString& texto, const QColor& cor) { janela_.exibirLog(texto, cor); };
    tx2_->impressoraEdoc = [this] { return janela_.impressoraEdocEscolhida(); };
    gerarTX2 = [modulo = tx2_](TNFe& registro) { modulo->gerarTX2NFe(registro); };
    aguardar = [this](int ms) { janela_.aguardarConsulta(ms); };
}

void TEnvioNFeNativo::log(const QString& texto, const QColor& cor) { janela_.exibirLog(texto, cor); }

void TEnvioNFeNativo::exibirRetorno(const TRetornoManager& retorno) {
    TEnvioNFe(janela_).exibirRetorno(retorno, QStringLiteral("NFe"));
}

bool TEnvioNFeNativo::validarSelecaoNFe(db::Query& selecao, const QString& operacao) {
    return validaSelecaoNFe(selecao, operacao, [this] { return janela_.RetornaFormaEmissao(); });
}

void TEnvioNFeNativo::enviarSelecaoNFe(db::Query& selecao) {
    // The steps around the batch are the manager service's send; the checks and the batch are the components'.
    TEnvioNFe envio(janela_);
    envio.validarSelecao = [this](db::Query& s, const QString& operacao) { return validarSelecaoNFe(s, operacao); };
    envio.transmitirLote = [this](db::Query& s) { return enviarLoteNFe(s); };
    envio.aposDocumentos = [this](db::Query& s) { janela_.mostrarValePallet(s); };
    envio.enviarNFe(selecao);
}

TRetornoManager TEnvioNFeNativo::enviarLoteNFe(db::Query& selecao) {
    TRetornoManager resultado;

    // Return notes of a cattle purchase go after its entry notes, never in the same batch.
    if (janela_.TabSheetOrdemCompra && janela_.TabSheetOrdemCompra->tabVisible()) {
        bool entrada = false, saida = false;
        for (int linha = 0; linha < selecao.rowCount(); ++linha) {
            const qint64 tipo = selecao.atRow(linha, [&] { return selecao.fieldByName("TIPO_DOCUMENTO").asInteger(); });
            entrada = entrada || tipo == 0;
            saida = saida || tipo == 1;
        }
        if (entrada && saida) {
            ui::Dialogs::messageDlg(QStringLiteral("Por favor, selecione e envie primeiro a Nota de Entrada e depois a Nota de "
                                                   "Devolução!"),
                                    ui::mtError, ui::mbOK);
            return resultado;
        }
    }

    log(QStringLiteral("Montando lote de envio NFe..."));
    QStringList lote;
    QList<QPair<double, QString>> marcadas;   // notes marked "P" here, with the letter they had
    QList<double> formasGravadas;             // notes that took the window's emission form
    QList<QPair<double, QString>> notas;      // id and key of every note of the batch
    QString modo;
    TNFe registro;
    QString assinado, resposta, recibo;
    TRetornoManager envio;
    const auto restauraMarcadas = [&] {
        for (const auto& [id, situacao] : std::as_const(marcadas))
            restaurarSituacaoNFe(id, situacao.isEmpty() ? QStringLiteral("D") : situacao);
    };

    // The notes' "P" is committed before the batch leaves; it is undone only
    // when the authority surely took nothing. A lost reply leaves the notes
    // for "Resolve", which asks the authority instead of sending again.
    net::OwedCall passos;
    passos.subject = QStringLiteral("O lote de NFe");
    passos.databaseName = DataBaseName();
    // The TX2 writer may ask the manager for its environment on the way.
    passos.asksOnTheWay = true;
    passos.mark = [&] {
        for (int linha = 0; linha < selecao.rowCount(); ++linha) {
            const auto [id, situacao, formaNota] = selecao.atRow(linha, [&] {
                return std::tuple{selecao.fieldByName("ID_NOTA_FISCAL").asFloat(),
                                  selecao.fieldByName("SITUACAO").asString(),
                                  selecao.fieldByName("FORMA_EMISSAO").asInteger()};
            });
            registro.id_nota = int(id);
            if (formaNota == 1) {
                janela_.gravarFormaEmissaoNota(registro);
                formasGravadas << id;
            }
            setarSituacaoNFeProcessamento(id);
            marcadas << qMakePair(id, situacao);
            validarRegraTransportadora(id);
            const QString numero = db::Query::scalar(
                                       QStringLiteral("SELECT NUMERO_DOCUMENTO FROM ZELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :id"),
                                       {{QStringLiteral("id"), id}})
                                       .toString();
            gerarTX2(registro);
            lote << registro.NFe;
            notas << qMakePair(id, registro.chave_acesso);
            modo = registro.descricaoFormaEmissao;
            log(numero + QStringLiteral(" adicionado ao lote."));
        }
        if (modo.isEmpty()) modo = janela_.RetornaFormaEmissao().descricao;
        const QString xml = nfe_.ConverterLoteParaXml(textoTX2(lote), TTipoLote::lkTXTDataSet, QStringLiteral("pl_009n"));
        assinado = nfe_.AssinarNota(xml);
    };
    passos.unmark = [&] {
        restauraMarcadas();
        for (double id : std::as_const(formasGravadas)) janela_.setarFormaEmissaoNota(id, 1, QString());
    };
    passos.call = [&] {
        log(QStringLiteral("Enviando Lote...aguardando retorno da SEFAZ"));
        resposta = nfe_.EnviarNF(QStringLiteral("1"), assinado);
        envio = LerRetornoEnvioCTeMDFe(resposta);
        janela_.conexaoManager.validaException(resposta);
    };
    passos.record = [&] {
        recibo = envio.recibo.trimmed();
        // The authority refused the batch itself: no note of it was received.
        if (recibo.isEmpty()) {
            restauraMarcadas();
            return;
        }
        // The receipt is what the authority holds the batch under: "Resolve" asks by it.
        for (const auto& [id, chave] : std::as_const(notas)) gravarReciboNFe(id, recibo);
    };
    net::callOwed(passos);

    log(QStringLiteral("Processando retorno..."));
    if (recibo.isEmpty()) {
        log(QStringLiteral("Lote não recebido pela SEFAZ: Código ") + envio.situacao + QStringLiteral(" - ") + envio.descricaoSituacao,
            Qt::red);
        return resultado;
    }

    const int quantidade = int(notas.size());
    TRetornoRecibo retornoRecibo;
    const auto consulta = [&] {
        try {
            retornoRecibo = LerRetornoReciboNFe(nfe_.ConsultarRecibo(recibo), quantidade);
        } catch (const std::exception&) {
            // A failed query counts as one more attempt; the notes stay in P for "Resolve".
        }
    };
    aguardar(5000);
    consulta();
    for (int tentativa = 0; retornoRecibo.cStat != u"104" && tentativa < janela_.FNumeroTentativas; ++tentativa) {
        aguardar(janela_.FIntervaloConsultaSefaz);
        consulta();
    }

    for (const auto& [id, chave] : std::as_const(notas)) gravarXmlAutorizado(id, chave, false);

    if (retornoRecibo.cStat == u"104") {
        for (const TRetornoManager& prot : std::as_const(retornoRecibo.protNFe)) {
            if (prot.chaveAcesso.isEmpty()) continue;
            for (const auto& [id, chave] : std::as_const(notas)) {
                if (chave != prot.chaveAcesso) continue;
                resultado = converterRetornoNFe(id, prot, modo);
                atualizarSituacaoNFe(resultado, true);
                exibirRetorno(resultado);
            }
        }
    } else {
        log(retornoRecibo.xMotivo.isEmpty() ? QStringLiteral("Lote em processamento na SEFAZ: utilize o Resolve.")
                                            : retornoRecibo.xMotivo);
    }
    // The recipients get their authorised notes at once.
    janela_.gerenciaReenvioemailsNativo(selecao, true);
    return resultado;
}

void TEnvioNFeNativo::gravarXmlAutorizado(double idNota, const QString& chave, bool somenteSemXml) {
    if (chave.trimmed().isEmpty()) return;
    const QString caminho = nfe_.ArquivoXmlDestinatario(chave);
    if (!QFile::exists(caminho)) return;
    if (somenteSemXml && xmlGuardadoNFe(idNota)) return;
    gravarXmlNFeArquivo(idNota, chave, leArquivoUtf8(caminho), somenteSemXml);
}

// --- Replies ----------------------------------------------------------------------------------

TRetornoManager TEnvioNFeNativo::completarRetornoNFe(const TRetornoManager& lido, double idNota) {
    try {
        TRetornoManager r;
        r.id_documento = idNota;
        r.chaveAcesso = lido.chaveAcesso;
        r.protocolo = lido.protocolo;
        r.dataAutorizacao = lido.dataAutorizacao;
        r.dataCancelamento = lido.dataCancelamento;
        r.protocoloCancelamento = lido.protocoloCancelamento;
        r.dataEncerramento = lido.dataEncerramento;
        r.protocoloEncerramento = lido.protocoloEncerramento;
        r.digitoChaveAcesso = r.chaveAcesso.right(1);
        r.numero_documento = r.chaveAcesso.mid(25, 9);
        r.serie_documento = r.chaveAcesso.mid(22, 3);
        r.formaEmissao = r.chaveAcesso.mid(34, 1);
        r.modeloDocumento = r.chaveAcesso.mid(20, 2);
        r.codigoRetorno = lido.situacao;
        r.descricaoRetorno = lido.descricaoSituacao;
        bool numero = false;
        const int cStat = lido.situacao.trimmed().toInt(&numero);
        if (!numero) throw Exception(QStringLiteral("Código de retorno inválido: \"%1\"").arg(lido.situacao));
        r.situacao = RetornaSituacaoPorCStat(cStat);
        if (!r.situacao.isEmpty()) r.descricaoSituacao = descricaoSituacao(r.situacao);
        r.xmlDestinatario = lido.XML.join(QString());
        r.EPEC = r.modeloDocumento == u"55" &&
                 (lido.descricaoSituacao.contains(QLatin1String(" EPEC ")) || r.formaEmissao == u"4");
        return r;
    } catch (const std::exception& e) {
        throw Exception(kProblemasDocumento + ui::exceptionMessage(e));
    }
}

TRetornoManager TEnvioNFeNativo::converterRetornoNFe(double idNota, const TRetornoManager& lido, const QString& modo) {
    try {
        const QString marca = marcaContingenciaNFe(modo, lido.descricaoSituacao);
        TRetornoManager r = completarRetornoNFe(lido, idNota);
        if (r.EPEC && r.codigoRetorno.trimmed() == u"468")
            r.descricaoRetorno += QStringLiteral("\rPor Favor Aguarde o Compartilhamento do Evento EPEC pela Sefaz Nacional e "
                                                 "Realize a Trasmissão da NFe Novamente.");
        if (!marca.isEmpty()) {
            r.codigoRetorno = marca == u"FS-DA" || marca == u"CONTINGENCIA" ? QStringLiteral("999") : QStringLiteral("124");
            r.situacao = QStringLiteral("P");
            r.descricaoSituacao = QStringLiteral("Processamento");
            r.descricaoRetorno = marca == u"CONTINGENCIA" ? QStringLiteral("MDFe emitido em Contingência")
                                                          : QStringLiteral("NFe emitida em Contingência ") + modo;
            r.descricaoFormaEmissao = modo;
        }
        return r;
    } catch (const std::exception& e) {
        throw Exception(kProblemasNFe + ui::exceptionMessage(e));
    }
}

void TEnvioNFeNativo::atualizarSituacaoNFe(const TRetornoManager& r, bool aposEPEC) {
    const double id = r.id_documento;
    if (r.situacao == u"A") {
        setarSituacaoNFeAutorizada(id, r.dataAutorizacao, r.protocolo);
    } else if (r.situacao == u"G") {
        setarSituacaoNFeDenegada(id);
    } else if (r.situacao == u"C") {
        janela_.setarSituacaoNFeCancelada(r.chaveAcesso, r.protocoloCancelamento, r.dataCancelamento, id);
        gravarXmlNFeArquivo(id, r.chaveAcesso, r.xmlDestinatario);
    } else if (r.situacao == u"P") {
        setarSituacaoNFeProcessamento(id);
        validarRegraTransportadora(id);
        if (r.EPEC && aposEPEC) reenviarNFeAposEPEC(id);
    } else if (r.situacao == u"D") {
        setarSituacaoNFeDigitacao(id);
        janela_.setarFormaEmissaoNota(id, 1, QString());
    }
}

void TEnvioNFeNativo::reenviarNFeAposEPEC(double idNota) {
    // Once per note and run: a re-send answered "in processing" again would
    // otherwise send the note over and over.
    if (reenviadas_.contains(qint64(idNota))) return;
    reenviadas_.insert(qint64(idNota));

    log(QStringLiteral("Envio NFe..."));
    setarSituacaoNFeProcessamento(idNota);
    TNFe registro;
    registro.id_nota = int(idNota);
    gerarTX2(registro);
    QStringList lote = registro.NFe;
    lote << tx2::IgnorarModo;

    log(QStringLiteral("Enviando NFe...aguardando retorno da SEFAZ"));
    const QString xml = nfe_.ConverterLoteParaXml(textoTX2(lote), TTipoLote::lkTXTDataSet, QStringLiteral("pl_009"));
    const QString assinado = nfe_.AssinarNota(xml);
    const QString resposta = nfe_.EnviarNF(QStringLiteral("1"), assinado);
    janela_.conexaoManager.validaException(resposta);

    const TRetornoManager envio = LerRetornoEnvioCTeMDFe(resposta);
    log(QStringLiteral("Processando retorno..."));
    if (envio.situacao.trimmed() != u"103") {
        // The send reply carries its code and reason in other fields than a note's reply.
        log(QStringLiteral("NFe: ") + registro.chave_acesso.mid(25, 9) + QStringLiteral(" : Código ") + envio.situacao.trimmed() +
                QStringLiteral("  ") + envio.descricaoSituacao,
            Qt::red);
        return;
    }
    const TRetornoRecibo recibo = LerRetornoReciboNFe(nfe_.ConsultarRecibo(envio.recibo), 1);
    const QString modo = janela_.RetornaFormaEmissao().descricao;
    for (const TRetornoManager& prot : recibo.protNFe) {
        if (prot.chaveAcesso.isEmpty()) continue;
        gravarReciboNFe(idNota, envio.recibo);
        gravarXmlAutorizado(idNota, prot.chaveAcesso, false);
        const TRetornoManager r = converterRetornoNFe(idNota, prot, modo);
        atualizarSituacaoNFe(r, true);
        exibirRetorno(r);
    }
}

// --- Resolve ----------------------------------------------------------------------------------

TRetornoManager TEnvioNFeNativo::consultarNFe(const QString& chave, double idNota) {
    const QString resposta = nfe_.ConsultarNF(chave);
    TRetornoManager lido;
    try {
        lido = LerRetornoConsultaProtocolo(resposta);
    } catch (const std::exception&) {
        if (!resposta.contains(QLatin1String("cStat"))) return completarRetornoNFe(lido, idNota);
        lido = TRetornoManager{};
        lido.situacao = ExtrairConteudoTag(resposta, QStringLiteral("<cStat"), QStringLiteral("</cStat"));
        lido.protocolo = ExtrairConteudoTag(resposta, QStringLiteral("<nProt"), QStringLiteral("</nProt"));
        lido.chaveAcesso = ExtrairConteudoTag(resposta, QStringLiteral("<chNFe"), QStringLiteral("</chNFe"));
        lido.descricaoSituacao = ExtrairConteudoTag(resposta, QStringLiteral("<xMotivo"), QStringLiteral("</xMotivo"));
    }
    if (lido.chaveAcesso.isEmpty()) lido.chaveAcesso = chave;
    return completarRetornoNFe(lido, idNota);
}

TRetornoManager TEnvioNFeNativo::resolverNFe(double idNota, const QString& /*chave*/, TRetornoManager r) {
    try {
        r.id_documento = idNota;
        if (r.situacao == u"P") {
            // Still in processing at the authority: the note stays P (an EPEC
            // note is sent again below), and the line says so.
            log(QStringLiteral("Setando parâmetros ..."));
            log(QStringLiteral("Resolvendo NFe..."));
        }
        log(QStringLiteral("Processando retorno..."));
        atualizarSituacaoNFe(r, true);
        exibirRetorno(r);
    } catch (const std::exception& e) {
        log(ui::exceptionMessage(e), Qt::red);
    }
    return r;
}

void TEnvioNFeNativo::resolverLote(const QString& recibo) {
    db::Query q(DataBaseName());
    q.sql().setText(QStringLiteral("SELECT count(1)over() qtde_nfe, numero_recibo, chave_acesso, id_nota_fiscal, situacao, "
                                   "arquivo_nfe, numero_documento FROM ZELTA_NFE.NOTA_FISCAL WHERE NUMERO_RECIBO = :P_RECIBO"));
    q.open({{QStringLiteral("P_RECIBO"), recibo}});
    const TRetornoRecibo lote =
        LerRetornoReciboNFe(nfe_.ConsultarRecibo(recibo), int(q.fieldByName("qtde_nfe").asInteger()));
    if (lote.cStat != u"104") throw Exception(lote.xMotivo);
    for (const TRetornoManager& prot : lote.protNFe) {
        if (prot.chaveAcesso.isEmpty()) continue;
        if (!q.locate(QStringLiteral("chave_acesso"), prot.chaveAcesso)) continue;
        if (q.fieldByName("situacao").asString() != u"P") continue;
        const double id = q.fieldByName("id_nota_fiscal").asFloat();
        try {
            resolverNFe(id, prot.chaveAcesso, completarRetornoNFe(prot, id));
        } catch (const std::exception& e) {
            log(ui::exceptionMessage(e), Qt::red);
        }
        gravarXmlAutorizado(id, prot.chaveAcesso, true);
        log(QString());
    }
}

void TEnvioNFeNativo::resolverNFeFacade(db::Query& selecao) {
    janela_.RichProgresso->clear();
    if (janela_.RetornaFormaEmissao().codigo != 1) {
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Somente é possível utilizar o Resolve no modo Normal!"), ui::mtWarning,
                                ui::mbOK);
        return;
    }
    try {
        bool resolvido = false;
        if (selecao.active() && !selecao.isEmpty()) {
            const QString recibo = selecao.fieldByName("NUMERO_RECIBO").asString().trimmed();
            const QString situacao = selecao.fieldByName("SITUACAO").asString();
            if (!recibo.isEmpty() && situacao == u"P") {
                const qint64 quantidade =
                    db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_NFE.NOTA_FISCAL WHERE NUMERO_RECIBO = :P_RECIBO"),
                                      {{QStringLiteral("P_RECIBO"), recibo}}, 0)
                        .toLongLong();
                if (quantidade > 1) {
                    TRetornoRecibo lote;
                    try {
                        lote = LerRetornoReciboNFe(nfe_.ConsultarRecibo(recibo), int(quantidade));
                    } catch (const std::exception& e) {
                        log(ui::exceptionMessage(e), Qt::red);
                    }
                    if (lote.cStat == u"104" &&
                        ui::Dialogs::messageDlg(QStringLiteral("Deseja resolver todos os documentos em \"Processamento\" deste mesmo "
                                                               "Lote/Recibo?"),
                                                ui::mtConfirmation, ui::mbYesNo) == ui::mrYes) {
                        resolverLote(recibo);
                        resolvido = true;
                    }
                }
            }
        }

        QList<double> ids;
        if (!resolvido) {
            if (!validarSelecaoNFe(selecao, QStringLiteral("R"))) return;
            for (int linha = 0; linha < selecao.rowCount(); ++linha) {
                const auto [id, chave] = selecao.atRow(linha, [&] {
                    return std::pair{selecao.fieldByName("ID_NOTA_FISCAL").asFloat(),
                                     selecao.fieldByName("CHAVE_ACESSO").asString().trimmed()};
                });
                ids << id;
                try {
                    if (!chave.isEmpty()) {
                        log(QStringLiteral("Consultando NFe ..."));
                        resolverNFe(id, chave, consultarNFe(chave, id));
                        gravarXmlAutorizado(id, chave, true);
                    } else {
                        log(QStringLiteral("Resolvendo NFe..."));
                        setarSituacaoNFeDigitacao(id);
                        log(QStringLiteral("NFe Resolvida!!"));
                    }
                } catch (const std::exception& e) {
                    log(ui::exceptionMessage(e), Qt::red);
                }
                log(QString());
            }
        } else {
            for (int linha = 0; linha < selecao.rowCount(); ++linha)
                ids << selecao.atRow(linha, [&] { return selecao.fieldByName("ID_NOTA_FISCAL").asFloat(); });
        }
        janela_.remarcarSelecaoNFe(selecao);
        const TPassosEnvioNFe& passos = janela_.passosEnvioNFe;
        executaPasso(passos.supplierPayEnviarFaturamento, janela_);
        executaPasso(passos.supplierPaySolicitarBoletos, janela_);
        executaPasso(passos.capturarVendasCartao, janela_);
        for (double id : std::as_const(ids)) executaPasso(passos.supplierPayCancelarNota, janela_, id);
    } catch (const Abort&) {
        janela_.remarcarSelecaoNFe(selecao);
    } catch (const std::exception& e) {
        janela_.remarcarSelecaoNFe(selecao);
        log(ui::exceptionMessage(e), Qt::red);
    }
}

void InstalaEnvioNFeNativo(TF_eDoc_Nativo& janela) {
    janela.defineRotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::Envia, [](TF_eDoc& j, db::Query& selecao) {
        auto& nativo = static_cast<TF_eDoc_Nativo&>(j);
        TEnvioNFeNativo envio(nativo, nativo.spdNFe());
        envio.enviarSelecaoNFe(selecao);
    });
    janela.defineRotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::ReenviaEmail, [](TF_eDoc& j, db::Query& selecao) {
        static_cast<TF_eDoc_Nativo&>(j).reenviarEmailNativo(selecao);
    });
    // The same checks and folder choice as the manager window; the XML is the note's own.
    janela.defineRotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::ExportaXML, exportarXmlFacade);
    janela.defineRotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::Resolve, [](TF_eDoc& j, db::Query& selecao) {
        auto& nativo = static_cast<TF_eDoc_Nativo&>(j);
        TEnvioNFeNativo envio(nativo, nativo.spdNFe());
        envio.resolverNFeFacade(selecao);
    });
}

} // namespace zelta
