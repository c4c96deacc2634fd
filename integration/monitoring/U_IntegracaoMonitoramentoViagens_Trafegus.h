#pragma once
#include <QColor>
#include <QString>
#include <exception>
#include <functional>

// The risk-management partner's operations of the trip-monitoring form
// (layout T): the load's vehicle, driver, first delivery assistant and
// carrier looked up and, when the partner does not know them, inserted; the
// trip inserted with its origin, delivery places, destination and transport
// documents, put into effect, and cancelled. Every request goes with the
// API's basic login and the application header "X-App-Trafegus".
namespace zelta {

namespace net {
struct OwedCall;
}

class TRiscoTrafegus {
public:
    // The form's company and API, and the login its authentication read.
    TRiscoTrafegus(int codigoEmpresa, int idApi, QString usuario, QString senha);

    // The form's log pane: one line in a colour.
    std::function<void(const QString& texto, const QColor& cor)> exibirLog;
    double vSequencialRomaneio = 0;
    int timeoutMs = 30000;

    // Each returns true on success. A partner refusal of an insertion sets
    // `vErro` (not for the assistant) and returns true; a failure that ends
    // the run silently sets `vAbortado` and returns false; a failing lookup
    // or trip insertion raises its error after the red line. The pending
    // fields below tell the form's handler what to log.
    bool BuscarVeiculoTrafegus(const QString& ARecurso = QStringLiteral("BuscarVeiculo"));
    bool EnviarVeiculoTrafegus(const QString& ARecurso = QStringLiteral("EnviarVeiculo"));
    bool BuscarMotorista(const QString& ARecurso = QStringLiteral("BuscarMotorista"));
    bool EnviarMotorista(const QString& ARecurso = QStringLiteral("EnviarMotorista"));
    bool BuscarAjudante(const QString& ARecurso = QStringLiteral("BuscarAjudante"));
    bool EnviarAjudante(const QString& ARecurso = QStringLiteral("EnviarAjudante"));
    bool BuscarTransportador(const QString& ARecurso = QStringLiteral("BuscarTransportador"));
    bool EnviarTransportador(const QString& ARecurso = QStringLiteral("EnviarTransportador"));
    // Refused before any call when the load has no outgoing invoice.
    bool InserirViagem(const QString& ARecurso = QStringLiteral("InserirViagem"));
    bool AtualizarViagem(const QString& ARecurso = QStringLiteral("AtualizarViagem"));
    bool CancelarViagem(const QString& ARecurso = QStringLiteral("cancelarViagem"));
    // Updates of a known vehicle, driver or assistant; no run calls them.
    bool AtualizarVeiculo(const QString& ARecurso = QStringLiteral("AtualizarVeiculo"));
    bool AtualizarMotorista(const QString& ARecurso = QStringLiteral("AtualizarMotorista"));
    bool AtualizarAjudante(const QString& ARecurso = QStringLiteral("AtualizarAjudante"));

    // A load without outgoing invoices has no trip to monitor: true, after
    // its red line and with the pending fields set, when it has none.
    bool RecusaSemNotas(const QString& ARecurso = QStringLiteral("InserirViagem"));
    // 1 when the load has a delivery assistant (first or second).
    bool PossuiEntregador();
    // The trip document of the load, indented, members in the partner's order.
    QString DocumentoViagem();

    // The application code of the header: the user setting
    // "Software\Quorvane\Trafegus\CodigoAplicacao", "101" when unset.
    static QString CodigoAplicacao();

    int vStatusCode = 0;
    QString vRecurso, vJsonEnvio, vJsonRetorno, vIdentificador;
    QString vMsgRetorno;  // outcome word "Sucesso" or "Falha" the log keeps
    bool vErro = false, vAbortado = false;
    int vViagemFaturada = 0;

private:
    struct Resposta;
    struct Carga;
    struct Consulta;
    struct Insercao;
    bool consulta(const Consulta& c);
    bool insercao(const Insercao& c);
    bool executaConsulta(const Consulta& c);
    std::function<bool()> insereSemResultado(bool (TRiscoTrafegus::*insercao)(const QString&), const char* recurso);
    QString url(const QString& recurso, const QString& nomeErro);
    Resposta chama(const QString& metodo, const QString& url, const QByteArray& corpo);
    void exigeResposta(const Resposta& r);
    net::OwedCall passosViagem(const QString& assunto) const;
    net::OwedCall trocaStatus(const QString& recurso, const QString& viagem, int novoStatus, const QString& assunto, Resposta& r);
    [[noreturn]] void falhaViagem(const QString& vermelho, const std::exception& e);
    Carga carga();
    void log(const QString& recurso, const QString& letra, const QString& rotulo, const QString& retorno,
             const QString& envio, const QString& chave, int status);
    void linha(const QString& texto, const QColor& cor);
    void pendencia(int status, const QString& recurso, const QString& envio, const QString& identificador);
    void abortaSilencioso(int status, const QString& recurso, const QString& envio, const QString& identificador,
                          const QString& mensagem);
    bool atualizaEntidade(const QString& ARecurso, const QString& progresso, const QString& caminho,
                          const QString& corpo, const QString& membro, const QString& sqlGrava, const QVariant& chaveGrava,
                          const QString& chaveLog, const QString& falha);
    QString romaneio() const;
    void gravaSituacao(int status, const QString& viagem, bool nova = false);
    void gravaId(const QString& sql, const QVariant& id, const QVariant& chave);

    int empresa_;
    int idApi_;
    QString usuario_, senha_;
};

} // namespace zelta
