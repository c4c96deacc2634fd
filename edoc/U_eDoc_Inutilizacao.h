#pragma once
#include "edoc/U_InutilizacaoFaixa.h"

#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QLineEdit;

namespace zelta::ui {
class DataGrid;
class SpeedButton;
}

// The disablement of a range of NF-e or NFS-e numbers ("Inutilização"): the
// clerk types a series, a range and a reason; the request goes to the
// fiscal-document manager service (or, for companies on the local
// components, to the local manager's component) and an accepted range is
// recorded in ZELTA_MAT.INUTILIZACAO_NFE with the authority's protocol.
namespace zelta {

class TF_eDoc;

// What the local component is asked and what it answers.
struct TPedidoInutilizacaoLocal {
    QString ano, cnpj, modelo, serie, numeroInicial, numeroFinal, justificativa;
};
struct TRetornoInutilizacaoLocal {
    QString codigo;      // the authority's status; "102" is an accepted disablement
    QString descricao;
    QString protocolo;
    QStringList xml;     // the reply XML, line by line
};
// The local manager installs its disablement here when it loads; a
// company on the local components is refused while none is installed.
using TInutilizacaoLocal = std::function<TRetornoInutilizacaoLocal(const TPedidoInutilizacaoLocal&)>;
void RegistraInutilizacaoLocal(TInutilizacaoLocal rotina);
const TInutilizacaoLocal& InutilizacaoLocal();

// A manager reply is a refusal when it holds "EXCEPTION" (upper case),
// "REJEICAO" or "Rejeição" (any case), or lacks the accepted status "|102|".
bool respostaInutilizacaoRecusada(const QString& resposta);
// The text shown for a refusal: the reply after its second ",".
QString textoRecusaInutilizacao(const QString& resposta);
// Splits an accepted reply into the protocol (before the first "|" or ";"
// or blank) and the message (after the first "," of the rest; the whole
// rest when it has none).
void lerRetornoInutilizacao(const QString& resposta, QString& protocolo, QString& mensagem);

class TF_Inutilizacao_eDoc : public TF_InutilizacaoFaixa {
    Q_OBJECT
public:
    explicit TF_Inutilizacao_eDoc(QWidget* owner = nullptr);

    // 1: NFS-e numbers (always through the manager service), 0: NF-e.
    void setarTipoInutilizacao(int tipo);
    int tipoInutilizacao() const { return tipoNFSe_; }
    void setarProtocolo(const QString& protocolo) { protocolo_ = protocolo; }
    void setarRetorno(const QString& retorno) { retorno_ = retorno; }
    const QString& protocolo() const { return protocolo_; }
    const QString& retorno() const { return retorno_; }

    // The company whose ranges are disabled; 0 takes the owner manager
    // window's company, or the session's without one.
    int codigoEmpresa = 0;
    int empresa() const;

    QComboBox* cbxOperacao = nullptr;
    ui::SpeedButton* B_Inutilizar = nullptr;

    // The new row's id and operation, fixed when the clerk starts typing;
    // 0 and -1 while no row has started.
    double idNovaLinha() const { return idNovaLinha_; }
    int operacaoNovaLinha() const { return operacaoNovaLinha_; }

    void B_InutilizarClick(QObject* sender) { B_GravaClick(sender); }
    void inutiliza() override;
    void InutilizarFaixa(const QString& numeroInicial, const QString& numeroFinal, int empresa, const QString& serie,
                         const QString& motivo);
    void FormShow(QObject* sender) override;

private:
    void montaTela();
    void abreLista();
    void abreEntrada();
    void iniciaLinha();
    void inutilizaPeloManager(const QString& numeroInicial, const QString& numeroFinal, const QString& serie,
                              const QString& motivo, const QString& ano, const QString& cnpj, int empresa);
    void inutilizaLocal(const QString& numeroInicial, const QString& numeroFinal, const QString& serie,
                        const QString& motivo, const QString& ano, const QString& cnpj, int empresa);
    // What the authority answered a range: accepted (or, for a range sent
    // before whose reply was lost, already voided), with its protocol and XML.
    struct RespostaInutilizacao {
        bool aceita = false;
        QString protocolo;
        const QStringList* xml = nullptr;
    };
    // Voids the range through `pede` (the outside call): the range's row is
    // committed without a protocol before the call, and the reply gives it
    // its protocol or, on a refusal, removes it. `jaInutilizada` tells a
    // refusal that the range is void already; it settles the row left by a
    // lost reply of an earlier try.
    RespostaInutilizacao inutilizaDevida(const QString& serie, const QString& numeroInicial, const QString& numeroFinal,
                                         const QString& motivo, int empresa,
                                         const std::function<RespostaInutilizacao(bool pendente)>& pede);

    int tipoNFSe_ = 0;
    QString protocolo_, retorno_;
    double idNovaLinha_ = 0;
    int operacaoNovaLinha_ = -1;
};

// Installs the window's "Inutiliza" on the NF-e and NFS-e pages.
void InstalaInutilizacao(TF_eDoc& janela);

} // namespace zelta
