#pragma once
#include "frame/U_ZELTA_RetornoManager.h"
#include "platform/core/Exception.h"
#include "platform/net/HttpClient.h"
#include "platform/net/UrlEncoding.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace zelta::db {
class DataSet;
class Query;
}

// The connection of a manager window to the fiscal-document manager service:
// one service per installation, at "http://" + host + ":" + port, reached
// with the company's cookie. Its replies are text: rows split by line
// breaks, fields by the company's delimiter; a reply holding "EXCEPTION" is
// the service's error.
namespace zelta {

// An error the manager service answered with; the message is the one the
// service gave, with its exception class in front.
class EManagerEdoc : public Exception {
public:
    using Exception::Exception;
};

class TConexaoManagerEdoc {
public:
    TConexaoManagerEdoc();

    // Takes the connection settings from the company's parameters row
    // (columns edoc_host, edoc_porta, edoc_grupo, edoc_usuario, edoc_senha,
    // edoc_delimitador and, for the tax id, CNPJ). The tax id is `cnpj`, or
    // the row's CNPJ in digits only when `cnpj` is empty. A setting that is
    // null (an empty row included) is shown in an error box and leaves the
    // connection unconfigured, so that nothing is sent to another company's
    // service; the result tells whether the connection is ready.
    bool configurarConexaoManager(const db::DataSet& parametros, const QString& cnpj);
    // The same from the company's row of ZELTA_NFE.PARAMETROS.
    bool configurarConexaoManager(double empresa, const QString& cnpj);

    // The company's manager settings (EDOC_HOST ... EDOC_DELIMITADOR) and its
    // CNPJ in digits, from ZELTA_NFE.PARAMETROS; no row when it has none.
    static std::unique_ptr<db::Query> parametrosManager(double empresa);
    // The message of the first of the row's six settings that is null or
    // blank, in the order they are checked ("Atenção! Host não configurado!",
    // ...); empty when all are set or the row is missing.
    static QString configuracaoAusente(const db::DataSet& parametros);
    // Whether the row holds none of the connection's settings (host, port,
    // group, user, password): a company that does not use the manager service
    // at all. The delimiter alone, which the incoming notes' key query also
    // reads, makes no manager.
    static bool semConfiguracaoManager(const db::DataSet& parametros);
    // Points the connection at the row's service. A missing row changes
    // nothing (false); a missing setting raises its message before anything
    // changes, so the caller decides what becomes of the old connection.
    bool configurarDe(const db::DataSet& parametros, const QString& cnpj);
    // Forgets the service: requests fail as unconfigured until the next configuration.
    void desconfigura();

    // Points the connection at a service whose settings were already checked:
    // "http://host:port", the company's cookie and the reply delimiter.
    void configurar(const QString& host, const QString& porta, const QString& grupo, const QString& usuario,
                    const QString& senha, const QString& delimitador, const QString& cnpj);

    bool configurada() const { return !serverUrl_.isEmpty(); }
    // "http://host:port" (or the "https://" address the host was configured with).
    const QString& ServerURL() const { return serverUrl_; }
    const QString& delimitador() const { return delimitador_; }
    // The HTTP client of the connection (its cookie header is a secret and
    // never shows in messages or logs).
    net::HttpClient& http() { return http_; }

    // "/ManagerAPIWeb/" + kind + "/" + operation: kind is nfe, nfce, nfse, cte or mdfe.
    static QString caminho(const QString& tipoDocumento, const QString& operacao);

    // GET ServerURL + `caminho`, the path and query string as given.
    QString get(const QString& caminho) const;
    // GET with the parameters percent-encoded into the query string.
    QString get(const QString& caminho, const net::FormFields& parametros) const;
    // POST of form fields, each value percent-encoded.
    QString post(const QString& caminho, const net::FormFields& campos) const;
    // POST of a form content the caller has already encoded.
    QString postConteudo(const QString& caminho, const QByteArray& conteudo) const;

    // Rows of a reply (a final line break adds no row) and fields of a row.
    static QStringList linhas(const QString& resposta);
    QStringList campos(const QString& linha) const;

    // Raises the service's error when the reply holds "EXCEPTION" (any case):
    // the field after the first delimiter (the exception class), a blank and
    // everything after the second delimiter (the message).
    void validaException(const QString& resposta) const;
    static bool contemException(const QString& resposta);
    // The error text validaException raises for the reply; empty when it holds none.
    QString textoException(const QString& resposta) const;

private:
    void exigeConfigurada() const;
    QString texto(const net::HttpResponse& resposta) const;

    net::HttpClient http_;
    QString serverUrl_;
    QString delimitador_;
};

// Cuts a reply row into its fields in turn. Each field is the text up to
// the next delimiter; with no delimiter left (or none configured) it is the
// rest of the row, so a short row leaves the later fields empty.
class TCortaCampos {
public:
    TCortaCampos(QString linha, QString delimitador);
    QString proximo();
    // What the fields taken so far left of the row.
    const QString& resto() const { return resto_; }
    // Whether the last field taken ended at a delimiter (false once the row ran out).
    bool cortou() const { return cortou_; }
    // The row's text after its first `n` fields; empty when it has fewer delimiters.
    static QString depoisDosCampos(const QString& linha, const QString& delimitador, int n);

private:
    QString resto_;
    QString delimitador_;
    bool cortou_ = false;
};

// The twelve fields of a document query row ("consulta"), in the order the
// manager gives them: protocol, key, cStat, motive, situation, e-mail sent,
// e-mail addresses, cancellation and authorisation dates, number, series and
// cancellation protocol. They go into `r` (the key trimmed, its last digit
// too); the situation comes back as the service wrote it, for the reader of
// each document kind to map. What follows stays in `campos`.
QString lerCamposConsulta(TCortaCampos& campos, TRetornoManager& r);

// The situation letter of a query row, as every document's reader takes it
// from the manager's situation text (any case) and motive: "ENCERRADA" E,
// "AUTORIZADA" A, "CANCELADA" C, "DENEGADA" G; "REJEITADA" and "INUTILIZADA"
// D unless the motive says "AUTORIZADO" or the note is EPEC, when they (and
// "RECEBIDA") stay P; a motive naming "INDEVIDO", "EXISTE CT-E JA AUTORIZADO",
// "LOTE EM PROCESSAMENTO" or "DUPLICIDADE" (and, for an MDF-e, "POSTERIOR A
// DATA/HORA") is P whatever came before. Any other text comes back as it was.
QString letraSituacaoManager(const QString& situacao, const QString& motivo, bool epec, bool manifesto);
// Whether the manager's own situation text of a query row (its fifth field) is "REJEITADA":
// such a document is resolved at the manager before it goes back to typing.
bool rejeitadaNoManager(const QString& linha, const QString& delimitador);

} // namespace zelta
