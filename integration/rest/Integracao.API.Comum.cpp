// Shared pieces of the REST integration modules.
#include "integration/rest/Integracao.API.Comum.h"

#include "frame/U_DataModule_Library.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Exception.h"
#include "platform/db/Query.h"
#include "platform/net/Json.h"
#include "platform/net/NetError.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <atomic>

namespace zelta {

OperacaoIntegracao OperacaoPorLetra(const QString& operacao) {
    const QChar letra = operacao.isEmpty() ? QChar() : operacao.at(0).toUpper();
    if (letra == u'I') return {net::HttpMethod::Post, QStringLiteral("INCLUSÃO")};
    if (letra == u'U') return {net::HttpMethod::Put, QStringLiteral("ALTERAÇÃO")};
    if (letra == u'G') return {net::HttpMethod::Get, QStringLiteral("CONSULTA")};
    if (letra == u'D') return {net::HttpMethod::Delete, QStringLiteral("EXCLUSÃO")};
    return {net::HttpMethod::Patch, QStringLiteral("PATCH")};
}

DesfechoIntegracao DesfechoPorStatus(int status) {
    const QString pendencias = QStringLiteral("Integração com pendências");
    if (status >= 200 && status <= 299) return {QStringLiteral("Integração Concluida"), QStringLiteral("Integração OK"), 0};
    if (status >= 300 && status <= 414) return {QStringLiteral("Integração Pendente (Cliente)"), pendencias, 1};
    if (status >= 500 && status <= 511) return {QStringLiteral("Integração Pendente (Servidor)"), pendencias, 1};
    if (status == 10061)
        return {QStringLiteral("Conexão Recusada (Servidor não está online)"), QStringLiteral("Não Houve Integração"), 1};
    if (status == 999) return {QStringLiteral("Integração Pendente (Falha)"), pendencias, 1};
    return {QStringLiteral("ERRO DESCONHECIDO"), pendencias, 1};
}

QString RetornaJsonErro(const QString& mensagem) {
    // Members in this order: QJsonObject would sort them.
    const QByteArray texto = "{\"errorCode\":\"404\",\"status\":\"Erro\",\"message\":" +
                             QJsonDocument(QJsonArray{mensagem}).toJson(QJsonDocument::Compact).mid(1).chopped(1) + "}";
    return QString::fromUtf8(texto);
}

QString RetornaOperacao(const QString& operacao) {
    const QChar letra = operacao.isEmpty() ? QChar() : operacao.at(0).toUpper();
    if (letra == u'D') return QStringLiteral("delete");
    if (letra == u'I') return QStringLiteral("insert");
    return QStringLiteral("update");
}

QJsonObject RetornaHeadJson(const QString& documento, const QString& operacao, const QString& idIntegracao) {
    QJsonObject cabecalho;
    cabecalho.insert(QStringLiteral("documento"), documento);
    cabecalho.insert(QStringLiteral("operacao"), operacao);
    cabecalho.insert(QStringLiteral("id_integracao"), idIntegracao.trimmed().toDouble());
    return cabecalho;
}

namespace {

// getCamposJsonString walks the members in the order the text writes them,
// which a parsed object does not keep, so it reads the text itself. The text
// was validated as a JSON object before, so the reader may trust its shape.
class LeitorCampo {
public:
    LeitorCampo(const QString& texto, const QString& campo) : t_(texto), campo_(campo) {}

    // The value found in the object at the cursor; null when none matched or
    // the walk had to stop.
    QString procura() {
        achado_ = QString();
        parado_ = false;
        objeto(0);
        return parado_ ? QString() : achado_;
    }

private:
    static constexpr int kProfundidade = 256;

    void brancos() {
        while (p_ < t_.size() && t_.at(p_).isSpace()) ++p_;
    }
    QChar atual() {
        brancos();
        return p_ < t_.size() ? t_.at(p_) : QChar();
    }
    // A string's content, escapes decoded.
    QString texto() {
        QString valor;
        ++p_;   // opening quote
        while (p_ < t_.size() && t_.at(p_) != u'"') {
            if (t_.at(p_) == u'\\' && p_ + 1 < t_.size()) {
                const QChar e = t_.at(++p_);
                if (e == u'u' && p_ + 4 < t_.size()) {
                    valor += QChar(t_.mid(p_ + 1, 4).toUShort(nullptr, 16));
                    p_ += 4;
                } else {
                    valor += e == u'n' ? QChar(u'\n') : e == u't' ? QChar(u'\t') : e == u'r' ? QChar(u'\r')
                           : e == u'b' ? QChar(u'\b') : e == u'f' ? QChar(u'\f') : e;
                }
            } else {
                valor += t_.at(p_);
            }
            ++p_;
        }
        ++p_;   // closing quote
        return valor;
    }
    // A scalar's text: a string's content, a number's or literal's characters.
    QString escalar() {
        if (atual() == u'"') return texto();
        const qsizetype inicio = p_;
        while (p_ < t_.size() && !QStringView(u",}] \t\r\n").contains(t_.at(p_))) ++p_;
        return t_.mid(inicio, p_ - inicio);
    }
    // Skips any value.
    void pula(int nivel) {
        const QChar c = atual();
        if (c == u'{' || c == u'[') {
            const QChar fim = c == u'{' ? u'}' : u']';
            ++p_;
            while (atual() != fim && p_ < t_.size()) {
                if (c == u'{') {
                    texto();
                    atual();
                    ++p_;   // colon
                }
                pula(nivel + 1);
                if (atual() == u',') ++p_;
            }
            ++p_;
        } else {
            escalar();
        }
    }
    // Searches the object at the cursor; true when the search is over (found or stopped).
    bool objeto(int nivel) {
        if (nivel > kProfundidade) return parado_ = true;
        ++p_;   // "{"
        while (atual() != u'}' && p_ < t_.size()) {
            const QString nome = texto();
            atual();
            ++p_;   // colon
            const QChar c = atual();
            if (c == u'{') {
                if (objeto(nivel + 1)) return true;
            } else if (c == u'[') {
                ++p_;
                if (atual() != u'{') return parado_ = true;   // empty, or a first element that is no object
                if (objeto(nivel + 1)) return true;
                while (atual() == u',') {
                    ++p_;
                    pula(nivel + 1);
                }
                ++p_;   // "]"
            } else {
                const QString valor = escalar();
                if (nome.trimmed().compare(campo_, Qt::CaseInsensitive) == 0) {
                    achado_ = valor;
                    if (achado_.isNull()) achado_ = QStringLiteral("");
                    return true;
                }
            }
            if (atual() == u',') ++p_;
        }
        ++p_;   // "}"
        return false;
    }

    const QString& t_;
    const QString& campo_;
    qsizetype p_ = 0;
    QString achado_;
    bool parado_ = false;
};

} // namespace

QString getCamposJsonString(const QString& json, const QString& campo) {
    QString ascii = json;
    for (QChar& c : ascii)
        if (c.unicode() > 127) c = u'?';
    try {
        if (!net::json::parse(ascii, QStringLiteral("Retorno da API")).isObject()) return QString();
    } catch (const net::JsonError&) {
        return QString(); // not JSON: no field to read, as the callers expect
    }
    const QString texto = ascii.trimmed();
    return LeitorCampo(texto, campo).procura();
}

QVariant ProximoLogIntegracao(const QString& database) {
    const QString sequence = QStringLiteral("ZELTA_MAT.SQ_INTEGRACAO_LOG");
    try {
        return db::Query::scalar(QStringLiteral("SELECT ") + sequence + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL"), {},
                                 QVariant(), database);
    } catch (const std::exception&) {
        // Every failure reads as a missing sequence, as the other sequence readers say.
        throw Exception(QStringLiteral("Sequence ") + sequence + QStringLiteral(" não existe!"));
    }
}

QString MomentoIntegracao() {
    return core::formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), QDateTime::currentDateTime());
}

// --- Own connection ------------------------------------------------------------------

ConexaoIntegracao::ConexaoIntegracao() {
    static std::atomic<int> contador{0};
    if (!DataModule_Library || DataModule_Library->Database1.params().isEmpty())
        throw Exception(QStringLiteral("Não foi possível conectar ao banco de dados."));
    nome_ = QStringLiteral("Integracao_%1").arg(++contador);
    database_ = std::make_unique<db::Database>(nome_);
    database_->setParams(DataModule_Library->Database1.params());
    // The backend the session's lines choose, as Database1's own connections.
    database_->opener = AbreConexaoBanco;
    database_->afterConnect = [](db::Database& base) { DataModule_Library->Database1AfterConnect(base); };
    database_->open();
}

ConexaoIntegracao::~ConexaoIntegracao() {
    if (!database_->connected()) return;
    try {
        if (database_->inTransaction()) database_->rollback();
    } catch (const std::exception&) {
        // Closing anyway: nothing of the module's survives it.
    }
    database_->close();
}

void ConexaoIntegracao::confirma() {
    if (database_->inTransaction()) database_->commit();
}

namespace {
// The innermost deferral alive (the system's code runs on one thread).
AdiaLogIntegracao* adiamentoAtual = nullptr;
std::vector<std::function<void()>>* linhasAdiadas = nullptr;
} // namespace

AdiaLogIntegracao::AdiaLogIntegracao()
    : anterior_(adiamentoAtual), rows_(new std::vector<std::function<void()>>()) {
    adiamentoAtual = this;
    linhasAdiadas = rows_;
}

AdiaLogIntegracao::~AdiaLogIntegracao() {
    adiamentoAtual = anterior_;
    linhasAdiadas = anterior_ ? anterior_->rows_ : nullptr;
    try {
        grava();
    } catch (const std::exception&) {
        // Destructors run while a failure may be on its way out; grava() reports its own failures to callers that ask.
    }
    delete rows_;
}

std::size_t AdiaLogIntegracao::pendentes() const { return rows_->size(); }

void AdiaLogIntegracao::grava() {
    // Written for real even while this deferral is the current one.
    AdiaLogIntegracao* atual = adiamentoAtual;
    std::vector<std::function<void()>>* linhas = linhasAdiadas;
    adiamentoAtual = nullptr;
    linhasAdiadas = nullptr;
    struct Volta {
        AdiaLogIntegracao* a;
        std::vector<std::function<void()>>* l;
        ~Volta() {
            adiamentoAtual = a;
            linhasAdiadas = l;
        }
    } volta{atual, linhas};
    while (!rows_->empty()) {
        rows_->front()();
        rows_->erase(rows_->begin());
    }
}

void GravaOuAdiaLogIntegracao(std::function<void()> grava) {
    if (linhasAdiadas)
        linhasAdiadas->push_back(std::move(grava));
    else
        grava();
}

} // namespace zelta
