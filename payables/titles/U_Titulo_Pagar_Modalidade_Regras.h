#pragma once
// The rules a payment mode of a payable title must pass before it is stored,
// over a plain copy of the row so they run the same from every window.
#include "platform/core/Decimal.h"
#include "platform/ui/Dialogs.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace zelta {

// The fields of a payment-mode row the checks read or adjust.
struct LinhaModalidade {
    bool inserindo = false;
    int banco = 0;           // CODIGO_BANCO_MODALIDADE, 0 when empty
    int bancoFornecedor = 0; // CODIGO_BANCO_FORNECEDOR, 0 when empty
    QString modalidade;      // MODALIDADE_PAGAMENTO
    QString tipoChave, chavePix, tipoConta, finalidadeDoc, pixQrCode;
    QString razaoFavorecido, documentoFavorecido, tipoPessoaFavorecido;
    core::Decimal valor;          // VALOR as typed
    core::Decimal valorGravado;   // VALOR as read (edit only)
    core::Decimal valorDocumento; // VALOR_DOCUMENTO, 0 when empty
    QString agenciaFornecedor, digitoAgenciaFornecedor, contaFornecedor, digitoContaFornecedor;
    QString codigoBarra; // CODIGO_BARRA_BOLETO
    QString codigoBanco; // CODIGO_BANCO: the slip's bank
    QDate vencimentoBoleto, pagamentoBoleto;
    bool limpaTributo = false; // NUMERO_REFERENCIA_TRIBUTO and the INSS parameter to be cleared
};

// What the checks need beyond the row.
struct ContextoModalidade {
    bool validarCnpjCpf = false; // CONFIG_ZELTA.validar_cnpj_cpf = 1
    QString leiaute;             // the payment-mode screen's layout text ("CNAB 240")
    core::Decimal valorTotal;    // launched minus rejected modes
    core::Decimal valorBaixado;  // modes that have a payment
    core::Decimal valorLiquido, valor, valorAberto, valorAtualizado; // the title's
    std::function<void()> setaValorCampoBoleto;                      // the screen's barcode fields back into the row
};

// Where the screen puts the focus after a refusal.
enum class FocoModalidade { Nenhum, Valor, Modalidade };

struct RecusaModalidade {
    QString texto;
    ui::MsgDlgType tipo = ui::mtWarning;
    FocoModalidade foco = FocoModalidade::Nenhum;
};

namespace titulos_pagar {
// Rounds to the given places, ties to even (every caller rounds to cents).
core::Decimal ArredondaValor(int casas, const core::Decimal& valor);
} // namespace titulos_pagar

// The favoured party's CPF or CNPJ; nothing when the setting is off or the
// name and the document are both blank.
std::optional<RecusaModalidade> ValidaDocumentoFavorecido(const LinhaModalidade& linha, bool validarCnpjCpf);

// Every check before a mode is stored, in order; the first refusal stops them.
// Adjustments (account type, check digits, cleared fields) are written into
// the row as the checks go, as the real post keeps them.
std::optional<RecusaModalidade> VerificaModalidade(LinhaModalidade& linha, const ContextoModalidade& contexto);

// Banrisul's PIX rules of the payment-mode screen's save: the PIX clearing
// chamber ("009") only with the PIX transfer modality, and a PIX transfer with
// its key type and, for the first four types, its key. Refusals are
// information boxes under ".:: Opção Não Disponível ::.". Every save path runs
// them, the goods-return one too: a PIX mode without its key is never stored.
std::optional<RecusaModalidade> VerificaPixBanrisul(int banco, const QString& compensacao, const QString& modalidade,
                                                    const QString& tipoChave, const QString& chavePix);
inline const QString kTituloOpcaoNaoDisponivel = QStringLiteral(".:: Opção Não Disponível ::.");

// The amount a new mode proposes: the updated value not yet covered by
// launched, non-rejected and unpaid modes.
core::Decimal ValorNovaModalidade(const core::Decimal& valorAtualizado, const core::Decimal& valorTotal,
                                  const core::Decimal& valorBaixado);

} // namespace zelta
