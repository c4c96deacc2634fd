#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>

// The delivery-monitoring partner's master data (layout X), as the
// trip-monitoring form's "Envia Pedidos" sends it: per order its customer
// type, the state and city of its address, its customer, its products, the
// order and its items. Every record the partner creates comes back with the
// partner's id, kept on the firm's row, so a record is created once and a
// send that stopped resumes where it stopped.
namespace zelta {

namespace db {
class DataSet;
}

class TClienteRavex {
public:
    // The form's company and API, the bearer token its authentication put in
    // use, and the firm's unit at the partner (id_empresa_ravex).
    TClienteRavex(int codigoEmpresa, int idApi, QString accessToken, QString idEmpresaRavex);

    std::function<void(const QString& texto, const QColor& cor)> exibirLog;
    int timeoutMs = 30000;

    // Every order under key 1 of ZELTA.CLAUSULA_IN; false when a step ended the send.
    bool EnviaPedidos();
    // One order's chain; false when a step ended it.
    bool EnviaPedido(double sequencialPedido);

    // The load send ("Envia Carga") of one vehicle: its fleet type, its
    // carrier looked up by tax id, then the vehicle itself; false when a step
    // ended it.
    bool EnviaCarga(double codigoEquipamento);

    // Updates at the partner what is already registered there: the order's
    // customer as reference point (a refusal is recorded under the load
    // number `carga`) and a vehicle. No send calls them; false when the
    // partner did not take the update or the record is not registered yet.
    bool alterarPontoReferencia(double sequencialPedido, const QString& carga);
    bool alterarVeiculoRavex(double codigoEquipamento);

    // The billed trip of a load: the trip, one delivery per order, the
    // outgoing invoices and their items, each sent once. False when a step
    // ended it.
    bool EnviaViagemFaturada(double sequencialRomaneio);
    // Cancels the load's billed trip and clears the partner's ids of it.
    bool CancelaViagemFaturada(double sequencialRomaneio);

    // A reply the partner accepted: HTTP 200 and "success" true.
    static bool Aceito(int status, const QString& resposta);

    int vStatusCode = 0;
    QString vRecurso, vJsonEnvio, vJsonRetorno, vIdentificador;
    bool vErro = false, vAbortado = false;
    // The last carrier lookup found the vehicle's owner at the partner.
    bool vExisteTransportadora = false;

private:
    struct Resposta;
    struct Criacao;
    struct Pedido;
    // Opens (again) the order with its customer and address, so a step sees the ids stored before it.
    void pedido(Pedido& p, double sequencialPedido);
    QString url(const QString& recurso, bool& credenciais);
    Resposta chama(const QString& metodo, const QString& url, const QByteArray& corpo);
    bool cria(const Criacao& c);
    bool localiza(bool estado, const Pedido& p);
    bool localizarTransportadora(const db::DataSet& veiculo);
    struct Chamada;
    // The placeholders of a resource's path and their values.
    using Marcas = QList<std::pair<const char*, QString>>;
    Chamada chamada(const QString& metodo, const QString& recurso, const QString& sufixo, const Marcas& marcas,
                    const QString& corpo);
    // What one owed record of the billed trip differs in; the shared run is `enviaDevido`.
    struct Envio {
        QString recurso, chave, assunto, sqlGrava;
        QVariant chaveGrava;
        QString rotuloLog, chaveLog, pendente, falha, sucesso;
        QString idAchado;  // what the lookup found at the partner for it
        Marcas marcas;
        std::function<QString()> corpo;
        // Without a lookup of the record, a standing mark sends its body again,
        // which the partner knows by the record's own numbers.
        bool consulta = true;
        // A refusal is told as a failed send.
        bool recusaComoFalha = false;
    };
    enum class Desfecho { Enviado, Recusado, Falhou, SemLogin };
    Desfecho enviaDevido(const Envio& e);
    QString corpoViagem(const db::DataSet& viagem, const QString& romaneio);
    bool localizaViagem(const QString& recurso, const QString& sufixo, std::initializer_list<std::pair<const char*, QString>> marcas,
                        const QString& achou, const QString& naoAchou, const QString& rotulo, const QString& chave,
                        const QString& pendente, const QString& falha, QString* idAchado = nullptr);
    bool enviarNotasFiscais(const db::DataSet& nota, double romaneio);
    bool enviarItensNotasFiscais(const QString& idNota, const QString& viagem, const QString& entrega, const QString& idRavexNota);
    void linha(const QString& texto, const QColor& cor);
    void pendencia(int status, const QString& recurso, const QString& envio, const QString& identificador);

    int empresa_;
    int idApi_;
    QString token_, idEmpresaRavex_;
};

} // namespace zelta
