#pragma once
#include "frame/ConsultaClienteSefazRomaneio.h"
#include "frame/C_Form5.h"

#include <QColor>
#include <memory>

class QLabel;
class QProgressBar;
class QTextEdit;

namespace zelta {

class IConsultaCadastroSefaz;

// "Consulta Cliente Sefaz" of billing: before a load is billed, asks the state
// registry of taxpayers about every customer (and consignee) of the orders of
// the load and of its child loads, shows one line per order in a text table,
// and records the outcome: an occurrence on the customer, a block of a
// customer the registry no longer enables, the order's registry letter ("H"
// enabled, "B" blocked, "N" not consulted). The caller reads `bloqueado()`,
// `sMsg()` and `qtdeNaoConsultado()` afterwards.
//
// What it writes is written row by row as the check runs and stays when the
// dialog closes; the check runs once each time the dialog is shown.
class TF_FaturamentoConsultaClienteSefaz : public TF_Single_Form5, public IConsultaClienteSefaz {
    Q_OBJECT
public:
    explicit TF_FaturamentoConsultaClienteSefaz(QWidget* owner = nullptr);
    ~TF_FaturamentoConsultaClienteSefaz() override;

    double romaneioConsulta = 0;

    QLabel* lblConsultandoRomaneio = nullptr;
    QProgressBar* barraProgressoConsulta = nullptr;
    QTextEdit* redtResultado = nullptr;

    // Shows the dialog (which runs the check) when an order category of the
    // load asks for the registry check; otherwise answers "nothing blocked".
    void gerenciaConsultaClienteSefaz(double romaneio) override;
    bool bloqueado() const override { return bloqueado_; }
    QString sMsg() const override { return sMsg_; }
    double qtdeNaoConsultado() const override { return qtdeNaoConsultado_; }
    // Release of a load whose customers were not all consulted: the user must
    // hold the release right and prove it with a login; false refuses.
    bool validarPedidosSemConsulta() override;
    void incluiPedidos(const QList<qint64>& pedidos) override { aIncluir_ = pedidos; }

    // Runs the whole check of `romaneioConsulta` again, appending to the result.
    void executaConsultaSefaz();

    void FormShow(QObject* sender) override;
    void FormActivate(QObject* sender) override;

protected:
    // Where the billing and the shipping checks differ; all else is shared.
    struct Variante {
        const char* romaneios;      // the loads whose orders are checked
        const char* localExpedicao; // a further condition on the shipping place
        int geraRemessaPadrao;      // consignment notes of a category that does not say
        const char* colunaSituacao; // the order's column of its own customer's letter
        const char* linhaPessoaFisica;
        const char* linhaOutroResultado; // a lookup result the dialog does not know
    };
    static const Variante kFaturamento;
    static const Variante kExpedicao;
    TF_FaturamentoConsultaClienteSefaz(QWidget* owner, const Variante& variante);

private:
    bool existePedidoComConsulta(double romaneio);
    // " OR <alias>.SEQUENCIAL_PEDIDO IN (...)" of the orders to be put on the load, or nothing.
    QString eAIncluir(const char* alias) const;
    void consultarClientesRomaneio(double romaneio);
    QString retornarTipoBloqueioCliente(double cliente);
    void adicionarLinhaResultado(const QString& texto, const QColor& cor);
    void limparResultado();
    void gravarOcorrenciaCliente(const QString& cnpj, const QString& historico, const QString& tipo,
                                 const QString& resposta, double cliente);
    void gravarBloqueioCliente(double cliente);
    void atualizarSituacaoSefazPedido(const QString& situacao, int tipoConsulta, double pedido);

    const Variante& variante_;
    std::unique_ptr<IConsultaCadastroSefaz> F_SEFAZ;
    bool bloqueado_ = false;
    QString sMsg_;
    double qtdeNaoConsultado_ = 0;
    QList<qint64> aIncluir_;
    // The check runs on the first activation after a show, not on each
    // return to the window: a second run would record every occurrence again.
    bool consultou_ = false;
};

// "Consulta Cliente Sefaz" of shipping: the same check before the orders of a
// load are released to shipping (billing's load release, order entry's load
// windows). It checks the load alone, never its child loads, only the orders
// shipped from here, and records the customer's letter in the order's shipping
// column.
class TF_ExpedicaoNovoConsultaClienteSefaz : public TF_FaturamentoConsultaClienteSefaz {
    Q_OBJECT
public:
    explicit TF_ExpedicaoNovoConsultaClienteSefaz(QWidget* owner);
};

} // namespace zelta
