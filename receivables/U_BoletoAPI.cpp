// The bank-slip service client: include batch, render and store, one PDF
// for several titles.
#include "receivables/U_BoletoAPI.h"

#include "frame/UDeDadosParaJSON.h"
#include "frame/U_ZELTA.h"
#include "integration/rest/AvisosPendentes.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Exception.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/PrivateTemp.h"
#include "platform/core/TextEncoding.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/Query.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Json.h"
#include "platform/net/NetError.h"
#include "platform/print/PrintServices.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/LogPane.h"
#include "receivables/FMXUtils.h"
#include "receivables/U_EdocImpressaoBoleto.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <QUuid>

namespace zelta {

namespace {

// These two names are stored in the queued includes and used again to look entries up and to send
// them, so they must not change: entries written under an old name would not match a search under
// a new one.
const QString kApiBoleto = QStringLiteral("PlugBoleto");
const QString kRecursoInclusaoBoleto = QStringLiteral("InclusaoBoleto");

const QColor vermelho(Qt::red);
const QColor verde(0, 128, 0);

QString texto(const db::DataSet& dados, const char* coluna) {
    // A column the dataset lacks gives an empty text here, where fieldByName would raise, so a
    // query may leave out an optional column.
    const db::Field* f = dados.findField(QString::fromLatin1(coluna));
    return f ? f->asString() : QString();
}

// The paths joined to an address start with a slash, so the address must not end in one. The loop
// takes off several: "host//" becomes "host".
QString semBarraFinal(QString url) {
    while (url.endsWith(u'/')) url.chop(1);
    return url;
}

// Ids as they go into a query string: quotes removed, each one encoded, commas kept.
QString idsConsulta(const QStringList& ids) {
    // Encoding runs before the join, so the commas that separate the ids are not encoded with
    // them.
    QStringList partes;
    for (const QString& id : ids) partes << QString::fromLatin1(net::percentEncode(TFMXUtils::ReplaceCommaText(id), false));
    return partes.join(u',');
}

// What goes on the wire: escapes turned back into characters, in the
// workstation's code page, as the service reads it.
QByteArray corpo(const QString& json) { return core::toWindows1252(TFMXUtils::ReplaceHexToString(json)); }

QJsonDocument resposta(const net::HttpResponse& r, const QString& oque) {
    return net::json::parse(TFMXUtils::ReplaceHexToString(r.text()), oque);
}

// The ids all go in one request. The parameter's name can be changed because GerarPdfBoletoTitulo
// spells it idIntegracao when it asks why a slip failed.
net::HttpResponse consultaBoletos(const net::HttpClient& http, const TConfiguracaoBoletoAPI& cfg, const QStringList& ids,
                                  const QString& parametro = QStringLiteral("IdIntegracao")) {
    return http.get(semBarraFinal(cfg.EnderecoServico) + QStringLiteral("/api/v1/boletos?") + parametro + u'=' +
                    idsConsulta(ids));
}

// Asks for a print batch and waits for its PDF, polling the download host
// until it answers with a PDF or the time allowed runs out.
QByteArray baixaLoteImpressao(const net::HttpClient& http, const TConfiguracaoBoletoAPI& cfg, const QString& protocolo) {
    // Refused before any request, since the address built below would name no batch.
    if (protocolo.isEmpty())
        throw Exception(QStringLiteral("O serviço de boletos não informou o protocolo do lote de impressão."));
    // The setting is changed on a copy. An error status from the download host must lead to
    // another try here and not to an exception, while the caller's client has to go on raising.
    net::HttpClient download = http;
    download.setRaiseHttpErrors(false);
    const QString url = semBarraFinal(cfg.EnderecoDownload.isEmpty() ? cfg.EnderecoServico : cfg.EnderecoDownload) +
                        QStringLiteral("/api/v1/boletos/impressao/lote/") +
                        QString::fromLatin1(net::percentEncode(protocolo, false));
    QElapsedTimer relogio;
    relogio.start();
    int ultimaSituacao = 0;
    for (;;) {
        const net::HttpResponse r = download.get(url);
        ultimaSituacao = r.status;
        // Both tests are needed: a 200 whose body lacks the PDF signature counts as not ready, and
        // the batch is asked for again.
        if (r.status == 200 && r.body.startsWith("%PDF")) return r.body;
        // The clock is read after a request, so at least one is made, and the total can pass the
        // limit by a pause and a request. With a limit of 1 s, a pause of 400 ms and instant
        // answers, requests go out at 0, 400, 800 and 1200 ms, and the last ends the loop. The
        // product is made in 64 bits so that a large limit does not overflow.
        if (relogio.elapsed() >= qint64(cfg.TempoLimiteImpressaoSegundos) * 1000) break;
        // The calling thread is blocked during the pause.
        QThread::msleep(ulong(cfg.IntervaloConsultaMs));
    }
    throw Exception(QStringLiteral("O PDF do lote de impressão %1 não ficou pronto em %2 segundos (última situação %3).")
                        .arg(protocolo)
                        .arg(cfg.TempoLimiteImpressaoSegundos)
                        .arg(ultimaSituacao));
}

// Gives the batch's protocol, or an empty text when the reply holds FALHA. A refusal is not raised
// here because the callers treat it differently: GerarPdfBoletoTitulo asks the service for the
// reason, ImprimirBoletosLote puts the reply in its exception.
QString pedeImpressao(const net::HttpClient& http, const TConfiguracaoBoletoAPI& cfg, const QString& json,
                      QString* textoResposta = nullptr) {
    const net::HttpResponse r = http.post(semBarraFinal(cfg.EnderecoServico) + QStringLiteral("/api/v1/boletos/impressao/lote"),
                                          corpo(json), "application/json");
    const QString t = TFMXUtils::ReplaceHexToString(r.text());
    // Handed out before the test below, so the caller has the reply of a refused batch too.
    if (textoResposta) *textoResposta = t;
    // The word is looked for in the whole reply before any parse, so a refusal need not be valid
    // JSON.
    if (t.contains(QStringLiteral("FALHA"))) return QString();
    return net::json::text(net::json::parse(t, QStringLiteral("impressão de boletos")), QStringLiteral("_dados.protocolo"));
}

// The failure text of a refused include: the errors object without braces,
// mis-decoded UTF-8 put right.
QString textoFalha(const QJsonDocument& doc) {
    // The first failure is enough, because each post carries a single slip.
    const QJsonValue erros = net::json::at(doc, QStringLiteral("_dados._falha[0]._erro.erros"));
    // The errors may come as an object, a list or plain text; any other kind of value gives an
    // empty text.
    QString t = erros.isObject()   ? QString::fromUtf8(QJsonDocument(erros.toObject()).toJson(QJsonDocument::Compact))
                : erros.isArray()  ? QString::fromUtf8(QJsonDocument(erros.toArray()).toJson(QJsonDocument::Compact))
                : erros.isString() ? erros.toString()
                                   : QString();
    t = TFMXUtils::ReplaceHexToString(t);
    // UTF-8 read as Windows-1252 shows "ç" as "Ã§". Turned back into bytes that is C3 A7, valid
    // UTF-8, and is decoded to "ç". A "ç" that was right from the start is the single byte E7, not
    // valid UTF-8, and stays. Pure ASCII reads the same both ways and is skipped.
    const QByteArray bytes = core::toWindows1252(t);
    if (!core::isAscii(bytes) && core::isValidUtf8(bytes)) t = QString::fromUtf8(bytes);
    return t.remove(u'{').remove(u'}');
}

QString formataValor(const QString& mascara, const core::Decimal& valor) { return core::formatFloat(mascara, valor); }

core::Decimal valorDe(db::DataSet& d, const char* campo) {
    // A null amount becomes a default Decimal, so the callers can compare and format it without a
    // test of their own.
    const db::Field& f = d.fieldByName(campo);
    return f.isNull() ? core::Decimal() : f.asDecimal();
}

// One placeholder's value from the database; a lookup that fails leaves the placeholder.
void substitui(QString& mensagem, const QString& marcador, const std::function<QString()>& valor) {
    // The value comes as a function so that its query runs only when the model has the marker.
    if (!mensagem.contains(marcador)) return;
    try {
        // One lookup serves every occurrence of the marker. If it throws, the replacement has not
        // begun and the text is unchanged.
        mensagem.replace(marcador, valor());
    } catch (const std::exception&) {
        // The message still goes out; the clerk sees the placeholder on the slip.
    }
}

} // namespace

TConfiguracaoBoletoAPI TConfiguracaoBoletoAPI::Le() {
    db::Query q(DataBaseName(), QStringLiteral("Q_IntegracaoPlugBoleto"));
    q.open(QStringLiteral("SELECT URL, URL_DOWNLOAD, CNPJ_SOFTWARE_HOUSE, TOKEN, CNPJ_CEDENTE, TEMPO_LIMITE_IMPRESSAO "
                          "FROM ZELTA_MAT.INTEGRACAO_API WHERE UPPER(NOME) = 'PLUGBOLETO'"));
    // A missing row and a blank address are refused alike, so the callers, which read this before
    // building their client, stop before any request.
    if (q.isEmpty() || q.fieldByName("URL").asString().trimmed().isEmpty())
        throw Exception(QStringLiteral("Atenção! A integração de boletos PlugBoleto não está configurada: informe o endereço "
                                       "do serviço na integração \"PlugBoleto\"."));
    TConfiguracaoBoletoAPI c;
    c.EnderecoServico = q.fieldByName("URL").asString().trimmed();
    c.EnderecoDownload = q.fieldByName("URL_DOWNLOAD").asString().trimmed();
    c.CnpjSoftwareHouse = q.fieldByName("CNPJ_SOFTWARE_HOUSE").asString().trimmed();
    c.TokenSoftwareHouse = q.fieldByName("TOKEN").asString().trimmed();
    c.CnpjCedente = q.fieldByName("CNPJ_CEDENTE").asString().trimmed();
    // A null column keeps the structure's own default. A stored 0 or negative value becomes 1
    // second, so the polling limit stays positive.
    if (!q.fieldByName("TEMPO_LIMITE_IMPRESSAO").isNull())
        c.TempoLimiteImpressaoSegundos = qMax(1, int(q.fieldByName("TEMPO_LIMITE_IMPRESSAO").asInteger()));
    return c;
}

std::unique_ptr<net::HttpClient> CriarClienteHttpBoletos(QWidget*, const TConfiguracaoBoletoAPI& configuracao) {
    auto http = std::make_unique<net::HttpClient>();
    http->setTimeouts(15'000, 120'000);
    http->setBasicAuth(QString(), QString());
    http->setHeader("Content-Type", "application/json");
    http->setHeader("cnpj-sh", configuracao.CnpjSoftwareHouse.toLatin1());
    http->setHeader("token-sh", configuracao.TokenSoftwareHouse.toLatin1(), true);
    http->setHeader("cnpj-cedente", configuracao.CnpjCedente.toLatin1());
    // The callers count on error statuses arriving as HttpStatusError: the include tells 400 and
    // 403 apart in its handler, and the batch print turns them into a warning. The PDF download
    // switches this off on its own copy.
    http->setRaiseHttpErrors(true);
    return http;
}

// --- Include batch ---------------------------------------------------------------

void EnviarBoletosLote(QWidget* Sender, db::DataSet& titulos, db::Query& observacao, ui::LogPane* log) {
    // Read before anything is queued, so a service that is not configured leaves no entries
    // behind.
    const TConfiguracaoBoletoAPI cfg = TConfiguracaoBoletoAPI::Le();
    const auto http = CriarClienteHttpBoletos(Sender, cfg);
    // MontarJsonBoletos gives one element per row, in row order, and leaves the dataset at its
    // end. The loop below needs both facts: it goes back to the first row and steps the rows and
    // the array together.
    const QJsonArray boletos =
        net::json::parse(TFMXUtils::ReplaceHexToString(MontarJsonBoletos(titulos, *CamposTitulo, observacao)),
                         QStringLiteral("boletos"))
            .array();

    // What the batch owes is written before the first post: a batch that
    // stops halfway leaves the rest owed, and the next batch sends it first.
    // A title still owed from an earlier batch keeps its entry (and so its
    // identity at the service), with the slip as it is now.
    TAvisosPendentes fila;
    db::Database* base = db::Database::find(DataBaseName());
    if (!base) throw Exception(QStringLiteral("Atenção! A conexão com o banco de dados não está aberta."));
    {
        // One commit covers the whole batch, and the sending starts after it, so an entry is
        // stored before its slip can reach the service.
        db::Transaction transacao(*base);
        titulos.first();
        for (const QJsonValue& boleto : boletos) {
            TAvisoPendente aviso;
            aviso.api = kApiBoleto;
            aviso.recurso = kRecursoInclusaoBoleto;
            // Written without exponent or decimals, since it is a key to search by: title 12345678
            // gives "12345678", where the default format would give "1.23457e+07" and lose digits.
            aviso.chave = QString::number(titulos.fieldByName("SEQUENCIAL_TITULO_RECEBER").asFloat(), 'f', 0);
            aviso.operacao = QStringLiteral("I");
            // The account travels with the entry because the sending may happen in a later batch,
            // when this dataset is gone; `grava` needs it for the remittance type.
            aviso.complemento = texto(titulos, "SEQ_CONTA_CORRENTE_DEFAULT");
            // The service takes a list, so the slip is wrapped as a list of one. This is why
            // reading item 0 of the reply is enough.
            aviso.documento =
                u'[' + QString::fromUtf8(QJsonDocument(boleto.toObject()).toJson(QJsonDocument::Compact)) + u']';
            const std::optional<qlonglong> devido = fila.DevidoDaChave(aviso.api, aviso.recurso, aviso.chave);
            if (!devido)
                fila.Registra(aviso);
            else
                fila.Atualiza(*devido, aviso); // one already being sent is left to its sender
            // Must move once per array element; a row skipped here would pair the next slip with
            // the wrong title.
            titulos.next();
        }
        transacao.commit();
    }

    QStringList erros, sucessos;
    // With a log both lists are written to it, errors first. Without one, only the errors are
    // shown and successes pass in silence.
    const auto mostra = [&] {
        if (log) {
            if (!erros.isEmpty()) AdicionarLog(log, erros, vermelho);
            if (!sucessos.isEmpty()) AdicionarLog(log, sucessos, verde);
        } else if (!erros.isEmpty()) {
            ui::Dialogs::messageDlg(erros.join(u'\n'), ui::mtWarning, ui::mbOK);
        }
    };
    // Sends one entry and reports what became of it. An outcome is set only for an accepted or
    // refused slip; a reply that leaves it unset keeps the entry owed.
    const auto envia = [&](const TAvisoPendente& aviso) {
        // Read from the database and not from `titulos`, because an entry left by an earlier batch
        // may belong to a title that is not in this one. It is used in the messages only.
        const QString nossoNumero =
            db::Query::scalar(QStringLiteral("SELECT NUMERO_TITULO_BANCO FROM ZELTA_FIN.TITULO_RECEBER "
                                             "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                              {{QStringLiteral("TITULO"), aviso.chave.toDouble()}}, QString())
                .toString();
        TRespostaAviso r;
        // The entry's identity: a resend after a lost answer or a failed write is the same slip to the service.
        net::HttpClient cliente = *http;
        // Set on a copy of the client, so one slip's key does not stay on the client used for the
        // next.
        cliente.setHeader("Idempotency-Key", aviso.chaveIdempotencia());
        try {
            const net::HttpResponse resp =
                cliente.post(semBarraFinal(cfg.EnderecoServico) + QStringLiteral("/api/v1/boletos/lote"),
                             corpo(aviso.documento), "application/json");
            // Reached by a status that did not raise yet is not 200. Nothing says whether the slip
            // was taken, so no outcome is set.
            if (resp.status != 200) {
                r.mensagem = QStringLiteral(
                                 "Boleto com título nosso número %1 não foi incluído: o serviço respondeu "
                                 "com a situação %2.")
                                 .arg(nossoNumero)
                                 .arg(resp.status);
                erros << r.mensagem;
                return r;
            }
            const QJsonDocument doc = resposta(resp, QStringLiteral("inclusão de boletos"));
            const QJsonValue sucesso = net::json::at(doc, QStringLiteral("_dados._sucesso"));
            // A 200 alone does not mean acceptance: the slip counts as included only when the
            // success list has an item. Otherwise the reply is read as a refusal.
            if (sucesso.isArray() && !sucesso.toArray().isEmpty()) {
                r.desfecho = DesfechoAviso::Enviado;
                r.retorno = net::json::text(doc, QStringLiteral("_dados._sucesso[0].idintegracao"));
                sucessos << QStringLiteral("Boleto com título nosso número ") + nossoNumero +
                                QStringLiteral(" foi incluído.");
            } else {
                r.desfecho = DesfechoAviso::Recusado;
                r.mensagem = QStringLiteral("Ocorreu um erro:") + textoFalha(doc);
                erros << r.mensagem;
            }
        } catch (const net::HttpStatusError& e) {
            // This handler takes status errors only. A failure that brings no status leaves the
            // function as an exception.
            const QString campos = QStringLiteral("Cedente Conta Número, Cedente Código Banco e/ou Cedente Convenio Número. "
                                                  "Campos Obrigatórios.");
            r.mensagem = QString::fromUtf8(e.body());
            // 400 and 403 are verdicts on the slip's data, so the entry is marked refused instead
            // of staying owed.
            if (e.status() == 400) {
                r.desfecho = DesfechoAviso::Recusado;
                if (log)
                    erros << QStringLiteral("Boleto com o título nosso número ") + nossoNumero + QStringLiteral(" não foi incluído. ")
                          << QStringLiteral("Verifique os campos ") + campos + u' ';
                else
                    ui::Dialogs::showMessage(QString::fromUtf8(e.body()));
                ui::Dialogs::messageDlg(QStringLiteral(" Boleto ") + nossoNumero + QStringLiteral(" não Gerado, Verifique os campos ") +
                                            campos,
                                        ui::mtWarning, ui::mbOK);
            } else if (e.status() == 403) {
                r.desfecho = DesfechoAviso::Recusado;
                const QString motivo = QStringLiteral("Número do Banco, Conta e/ou Dígito Verificador Inválidos. ");
                if (log)
                    erros << QStringLiteral("Boleto com título nosso número ") + nossoNumero + QStringLiteral(" não foi incluído. ")
                          << motivo;
                else
                    ui::Dialogs::messageDlg(QStringLiteral(" Boleto ") + nossoNumero + QStringLiteral(" não Gerado, ") + motivo,
                                            ui::mtWarning, ui::mbOK);
            } else {
                // The service's own trouble: the slip stays owed.
                erros << QStringLiteral("Boleto com título nosso número %1 não foi incluído: o serviço respondeu com a "
                                        "situação %2.")
                             .arg(nossoNumero)
                             .arg(e.status());
            }
        }
        return r;
    };
    // The accepted slip's id and its account's remittance type, in one
    // transaction with the entry's mark.
    const auto grava = [](const TAvisoPendente& aviso, const QString& id) {
        // An entry without an account passes a null parameter. In SQL an equality with null
        // matches no row, so TipoRemessaConta returns its default, an empty text.
        GravarIntegracaoTitulo(
            id, aviso.chave.toDouble(),
            TipoRemessaConta(aviso.complemento.isEmpty() ? QVariant() : QVariant(aviso.complemento)));
    };
    // The service is never called while a write is under way: the slips wait for the next batch.
    if (base->inTransaction())
        erros << QStringLiteral(
            "Os boletos ficaram registrados para envio e serão incluídos no serviço no próximo envio "
            "de boletos, fora da gravação em andamento.");
    try {
        // This sends what is owed for the resource, not just this batch's titles, so the messages
        // may name slips queued earlier.
        fila.EnviaDevidos(kApiBoleto, kRecursoInclusaoBoleto, envia, grava);
    } catch (const std::exception&) {
        // What went out before the failure is told; the rest stays owed.
        mostra();
        throw;
    }
    mostra();
}

QString MensagemBoletoTitulo(db::DataSet& titulos, const QString& modelo) {
    QString m = modelo;
    // Read once from the current row and bound in each lookup below, so the dataset must stand on
    // the title the message is for.
    const QVariant titulo = titulos.fieldByName("SEQUENCIAL_TITULO_RECEBER").value();
    const auto consulta = [&titulo](const QString& sql) {
        return db::Query::scalar(sql, {{QStringLiteral("TITULO"), titulo}}).toString();
    };
    substitui(m, QStringLiteral("<numero nota>"), [&] {
        return consulta(QStringLiteral("SELECT NS.NOTA_SAIDA FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R, ZELTA_MAT.NOTA_SAIDA NS "
                                       "WHERE R.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA "
                                       "AND R.SEQUENCIAL_TITULO_RECEBER = :TITULO"));
    });
    substitui(m, QStringLiteral("<numero pedido>"), [&] {
        return consulta(QStringLiteral("SELECT P.NUMERO_PEDIDO FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R, ZELTA_VEN.PEDIDO P "
                                       "WHERE R.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
                                       "AND R.SEQUENCIAL_TITULO_RECEBER = :TITULO"));
    });
    substitui(m, QStringLiteral("<codigo cliente>"), [&] {
        return consulta(QStringLiteral("SELECT CODIGO_CLIENTE FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"));
    });
    substitui(m, QStringLiteral("<codigo agente>"), [&] {
        return consulta(
            QStringLiteral("SELECT CODIGO_REPRESENTANTE FROM ZELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"));
    });
    // Only a positive rebate leaves a sentence. With zero or null the marker is replaced by
    // nothing and disappears from the slip.
    substitui(m, QStringLiteral("<valor abatimento>"), [&] {
        const core::Decimal abatimento = valorDe(titulos, "DESCONTO_ABATIMENTO");
        return abatimento > 0 ? QStringLiteral(" Conceder Abatimento de R$") + ui::valueText(ui::ValueKind::Money, abatimento) +
                                    QStringLiteral(" sobre o Valor do Título")
                              : QString();
    });
    // Unlike the rebate, the fee is written even when it is null or zero, with two decimals,
    // because the model supplies the words around it.
    substitui(m, QStringLiteral("<valor_multa>"),
              [&] { return formataValor(QStringLiteral("####0.00"), valorDe(titulos, "VALOR_MULTA")); });
    // 5 days give "Sujeito a Protesto após 5 dias do Vencimento"; 0 removes the marker.
    substitui(m, QStringLiteral("<dias protesto>"), [&] {
        const double dias = titulos.fieldByName("DIAS_PROTESTO").asFloat();
        return dias > 0 ? QStringLiteral("Sujeito a Protesto após ") + core::floatToStr(dias) +
                              QStringLiteral(" dias do Vencimento")
                        : QString();
    });
    return m;
}

QStringList LinhasMensagemBoleto(const QString& mensagem) {
    // A blank message still gives eight lines, all empty, so a caller can address them by position
    // without testing for a message.
    if (mensagem.trimmed().isEmpty()) return QStringList(8, QString());
    QStringList linhas = TF_eDocImpressaoBoleto::LinhasInstrucaoArmazenadas(mensagem, {});
    // Accents are removed line by line after the split, so the split works on the text as it was
    // stored.
    for (QString& l : linhas) l = TFMXUtils::RemoveAcento(l);
    return linhas;
}

QString MontarJsonBoletos(db::DataSet& titulos, const TListaCamposJSON& campos, db::Query& observacao) {
    QJsonArray boletos;
    // Starts from the first row wherever the dataset stood and leaves it at the end; a caller that
    // needs a row afterwards must move back.
    for (titulos.first(); !titulos.eof(); titulos.next()) {
        QJsonObject boleto = net::json::parse(RegistroParaJSON(titulos, campos), QStringLiteral("boleto")).object();
        // The bank message of this title: the observation query follows the title's columns.
        for (db::Parameter& p : observacao.params())
            if (const db::Field* f = titulos.findField(p.name())) p.setValue(f->value());
        // Closed first so that the open runs the query again with this title's parameters. A
        // parameter with no column of the same name in `titulos` keeps the value it had.
        observacao.close();
        observacao.open();
        // No observation row means an empty model, and the slip goes out without message fields.
        const QString modelo = observacao.isEmpty() ? QString() : observacao.fieldByName("OBSERVACAO_BOLETO").asString();
        const QString mensagem = MensagemBoletoTitulo(titulos, modelo);
        if (!mensagem.trimmed().isEmpty()) {
            const QStringList linhas = LinhasMensagemBoleto(mensagem);
            // The field number follows the line's position, not the count of lines written: the
            // lines "A", "" and "B" give TituloMensagem01 and TituloMensagem03, so the blank line
            // keeps its place on the slip.
            for (int k = 0; k < linhas.size(); ++k)
                if (!linhas[k].isEmpty())
                    boleto.insert(QStringLiteral("TituloMensagem%1").arg(k + 1, 2, 10, QLatin1Char('0')), linhas[k]);
        }
        // Appended with or without a message; EnviarBoletosLote relies on one element per row.
        boletos.append(boleto);
    }
    return QString::fromUtf8(QJsonDocument(boletos).toJson(QJsonDocument::Compact));
}

QString MontarJsonImpressao(const db::DataSet& dados, const TListaCamposJSON& campos, const QStringList& ids) {
    QJsonObject impressao =
        net::json::parse(RegistroParaJSON(dados, campos, TConversaoJSON::Impressao), QStringLiteral("impressão")).object();
    // Ids made of digits go out as numbers, any other as text.
    QJsonArray boletos;
    // The ids come from the argument, while the other fields of the request come from the current
    // row of `dados`, so one request can cover several slips.
    for (const QString& bruto : ids) {
        const QString id = TFMXUtils::ReplaceCommaText(bruto).trimmed();
        bool numero = !id.isEmpty();
        // isDigit also accepts digits of other scripts, which the code limit shuts out; what
        // remains is 0 to 9.
        for (QChar c : id) numero = numero && c.isDigit() && c.unicode() < 128;
        // Many JSON readers hold a number as a double, exact for whole numbers up to 2^53, a
        // 16-digit value. Any id of 15 digits fits; longer ones go as text so that no digit
        // changes.
        if (numero && id.size() <= 15)
            boletos.append(id.toLongLong());
        else
            boletos.append(id);
    }
    impressao.insert(QStringLiteral("Boletos"), boletos);
    return QString::fromUtf8(QJsonDocument(impressao).toJson(QJsonDocument::Compact));
}

void GravarIntegracaoTitulo(const QString& idIntegracao, double sequencialTitulo, const QString& tipoRemessa) {
    db::Query q(DataBaseName());
    q.sql().setText(QStringLiteral("UPDATE ZELTA_FIN.TITULO_RECEBER SET ID_INTEGRACAO_PLUGBOLETO = :ID, TIPO_REMESSA = :TIPO "
                                   "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"));
    q.paramByName(QStringLiteral("ID")).setAsString(idIntegracao);
    q.paramByName(QStringLiteral("TIPO")).setAsString(tipoRemessa);
    q.paramByName(QStringLiteral("TITULO")).setAsFloat(sequencialTitulo);
    q.execSql();
}

QString TipoRemessaConta(const QVariant& sequencialContaCorrente) {
    // An account that is not found gives an empty text instead of an error.
    return db::Query::scalar(QStringLiteral("SELECT TIPO_REMESSA FROM ZELTA_FIN.CONTA_CORRENTE WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA"),
                             {{QStringLiteral("CONTA"), sequencialContaCorrente}}, QString())
        .toString();
}

bool TituloSemBoletoGravado(double sequencialTitulo) {
    return db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO"),
                             {{QStringLiteral("TITULO"), sequencialTitulo}}, 0)
               .toInt() == 0;
}

bool GravarBoletoTitulo(const TDadosBoleto& dados, const QString& origem, const QString& justificativa) {
    // A database error is shown to the user and returned as false, so GerarPdfBoletoTitulo, which
    // does not test the result, goes on to its next title. Exceptions of other kinds pass through.
    try {
        db::Query q(DataBaseName());
        q.sql().setText(QStringLiteral(
            "INSERT INTO ZELTA_FIN.TITULO_RECEBER_BOLETO (ID_TITULO_RECEBER_BOLETO, SEQUENCIAL_TITULO_RECEBER, NOME_ARQUIVO, "
            "BOLETO_IMPRESSO, USUARIO_CRIACAO, DATA_CRIACAO, ORIGEM, VALOR_BOLETO, JUSTIFICATIVA) VALUES "
            "(ZELTA_FIN.SQ_TITULO_RECEBER_BOLETO.NEXTVAL, :TITULO, :NOME, :BOLETO, USER, SYSDATE, :ORIGEM, :VALOR, :JUSTIFICATIVA)"));
        q.paramByName(QStringLiteral("TITULO")).setAsFloat(dados.sequencialTitulo);
        q.paramByName(QStringLiteral("NOME")).setAsString(dados.nomeArquivo);
        q.paramByName(QStringLiteral("BOLETO")).setAsBlob(dados.arquivoBoleto);
        // GESTAO_VENDAS is stored as "A" and every other origin as "M", so a new origin falls
        // under "M" unless it is added here.
        q.paramByName(QStringLiteral("ORIGEM"))
            .setAsString(origem == QStringLiteral("GESTAO_VENDAS") ? QStringLiteral("A") : QStringLiteral("M"));
        q.paramByName(QStringLiteral("VALOR")).setAsDecimal(dados.valorBoleto);
        q.paramByName(QStringLiteral("JUSTIFICATIVA")).setAsString(justificativa);
        q.execSql();
        return true;
    } catch (const db::DatabaseError& e) {
        ui::Dialogs::showMessage(TraduzMensagemErro(e.message()));
        return false;
    }
}

void AdicionarLog(ui::LogPane* log, const QStringList& linhas, const QColor& cor) {
    if (!log) return;
    for (const QString& l : linhas) log->addLine(l, cor, cor != QColor(Qt::black));
    // The focus goes to the log only when it can take it, being both visible and enabled.
    if (log->isVisible() && log->isEnabled()) log->setFocus();
}

// --- Render and store ------------------------------------------------------------

void GerarPdfBoletoTitulo(QWidget* Sender, db::DataSet& titulos, const QString& origem, const QString& modo,
                          const QString& justificativa) {
    const TConfiguracaoBoletoAPI cfg = TConfiguracaoBoletoAPI::Le();
    const auto http = CriarClienteHttpBoletos(Sender, cfg);
    for (titulos.first(); !titulos.eof(); titulos.next()) {
        const QString id = texto(titulos, "ID_INTEGRACAO_PLUGBOLETO");
        // A title without an id has not been registered at the service, so there is nothing to
        // render and the loop moves on.
        if (titulos.fieldByName("ID_INTEGRACAO_PLUGBOLETO").isNull() || id.isEmpty()) continue;
        const QJsonDocument consulta = resposta(consultaBoletos(*http, cfg, {id}), QStringLiteral("consulta de boletos"));
        const QJsonValue dadosBoleto = net::json::at(consulta, QStringLiteral("_dados"));
        // An empty list means the service knows no slip under this id; the title is skipped
        // without a message.
        if (dadosBoleto.isArray() && dadosBoleto.toArray().isEmpty()) continue;

        // Each title gets a print batch of its own, because its PDF is stored against that title
        // alone.
        const QString protocolo = pedeImpressao(*http, cfg, MontarJsonImpressao(titulos, *CamposImpressao, {id}));
        if (protocolo.isEmpty()) {
            // The refused print does not hand back its reason here, so the slip is queried again
            // and the reason is read from the first item.
            const QJsonDocument falha = resposta(consultaBoletos(*http, cfg, {id}, QStringLiteral("idIntegracao")),
                                                 QStringLiteral("consulta de boletos"));
            const QString motivo = net::json::text(falha, QStringLiteral("_dados[0].motivo"));
            ui::Dialogs::messageDlg(QStringLiteral("Atenção! Boleto em situação de Falha, por favor, verifique os dados do título."),
                                    ui::mtWarning, ui::mbOK);
            ui::Dialogs::messageDlg(motivo, ui::mtError, ui::mbOK);
            // Abort ends the whole loop after the messages: titles already stored stay stored, and
            // those after this one are not rendered.
            throw Abort();
        }
        const QByteArray pdf = baixaLoteImpressao(*http, cfg, protocolo);
        const double titulo = titulos.fieldByName("SEQUENCIAL_TITULO_RECEBER").asFloat();
        // TITULOS_RECEBER stores a slip each time, so a title may gather several; E-DOC stores one
        // only if the title has none. With any other mode the PDF is fetched but not kept. The
        // database is asked only in the E-DOC case.
        const bool grava = modo == QStringLiteral("TITULOS_RECEBER") ||
                           (modo == QStringLiteral("E-DOC") && TituloSemBoletoGravado(titulo));
        if (!grava) continue;
        TDadosBoleto dados;
        dados.sequencialTitulo = titulo;
        dados.valorBoleto = valorDe(titulos, "VALOR");
        dados.arquivoBoleto = pdf;
        // The two-value form of arg fills both places in one pass, so a percent sign and digit
        // inside a value are not taken for a marker. Id 77 gives a name ending in "_77.pdf".
        dados.nomeArquivo = QStringLiteral("pb_%1_%2.pdf").arg(QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")), id);
        GravarBoletoTitulo(dados, origem, justificativa);
    }
}

// --- One PDF for several titles --------------------------------------------------

QString ImprimirBoletosLote(QWidget* Sender, db::Query& titulos, const QString& acao, ui::LogPane* log, const QString& pasta) {
    const TConfiguracaoBoletoAPI cfg = TConfiguracaoBoletoAPI::Le();
    const auto http = CriarClienteHttpBoletos(Sender, cfg);
    // Reopened to read the rows afresh, so that ids written since the query was first opened, such
    // as those of an include just made, are seen.
    titulos.close();
    titulos.open();
    QStringList ids;
    for (titulos.first(); !titulos.eof(); titulos.next()) {
        if (!titulos.fieldByName("ID_INTEGRACAO_PLUGBOLETO").isNull())
            ids << texto(titulos, "ID_INTEGRACAO_PLUGBOLETO");
    }
    // An empty result tells the caller that no file was written; here it comes before any request.
    if (ids.isEmpty()) return QString();

    QByteArray pdf;
    try {
        const QJsonDocument consulta = resposta(consultaBoletos(*http, cfg, ids), QStringLiteral("consulta de boletos"));
        const QJsonArray listados = net::json::at(consulta, QStringLiteral("_dados")).toArray();
        if (listados.isEmpty()) {
            const QString aviso = QStringLiteral("Não foi possível solicitar os Boletos");
            if (log)
                AdicionarLog(log, {aviso}, vermelho);
            else
                ui::Dialogs::messageDlg(aviso, ui::mtWarning, ui::mbOK);
            return QString();
        }
        QStringList impressao;
        // The print request carries the ids the service listed, not the ones asked for, so a slip
        // it does not know drops out without spoiling the batch.
        for (const QJsonValue& b : listados) impressao << net::json::text(b, QStringLiteral("idintegracao"));
        QString textoResposta;
        const QString protocolo = pedeImpressao(*http, cfg, MontarJsonImpressao(titulos, *CamposImpressao, impressao), &textoResposta);
        // An empty protocol without FALHA is not caught here: it goes on to baixaLoteImpressao,
        // which refuses it with its own message. Neither exception is a status error, so both pass
        // the handler below.
        if (protocolo.isEmpty() && textoResposta.contains(QStringLiteral("FALHA")))
            throw Exception(QStringLiteral("Atenção! O serviço de boletos recusou a impressão do lote: ") + textoResposta);
        pdf = baixaLoteImpressao(*http, cfg, protocolo);
    } catch (const net::HttpStatusError& e) {
        QString aviso = QStringLiteral("Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos. ");
        // For 400, 401, 403 and 404 the warning is left plain; any other status, such as 500, is
        // added to the text.
        if (e.status() != 400 && e.status() != 401 && e.status() != 403 && e.status() != 404)
            aviso += QStringLiteral("(situação %1)").arg(e.status());
        ui::Dialogs::messageDlg(aviso, ui::mtWarning, ui::mbOK);
        // The user has already been told, so Abort replaces the error and stops the caller.
        throw Abort();
    }

    QString arquivo;
    // In the temporary folder the name joins the time in milliseconds with eight characters of a
    // new UUID, so two prints do not take each other's file even within the same millisecond.
    if (pasta.isEmpty()) {
        const QString nome = QStringLiteral("QUORVANEPlugBoleto-%1-%2.pdf")
                                 .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")),
                                      QUuid::createUuid().toString(QUuid::Id128).left(8));
        arquivo = core::privateTempFolder() + nome;
    } else {
        // In a given folder the name is fixed, so each print replaces the one before. The folder
        // is joined as it comes and must end in a separator.
        arquivo = pasta + QStringLiteral("QUORVANEPlugBoleto.pdf");
    }
    // Written beside its name and renamed over it: a link planted there is replaced, never followed.
    core::writeFileWhole(arquivo, pdf);
    const QString caminho = QFileInfo(arquivo).absoluteFilePath();
    // Any action other than Print or Open just leaves the file in place and returns its path.
    if (acao == QStringLiteral("Print"))
        print::printServices().printFile(caminho, QString());
    else if (acao == QStringLiteral("Open"))
        print::printServices().openFile(caminho);
    return caminho;
}

} // namespace zelta
