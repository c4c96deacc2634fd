/*
 * Decides whether a payment mode entered for a payable title may be kept, bank by bank.
 * VerificaModalidade runs the checks in a fixed order and returns the first refusal, with its
 * text, message kind and the control to focus; an empty result means the line passed. It also
 * completes the line as it goes, so a line that is refused may already have been changed.
 * ValidaDocumentoFavorecido is shared by the party checks and the later bank 756 block.
 * VerificaPixBanrisul and ValorNovaModalidade stand apart: VerificaModalidade does not call them.
 */
#include "payables/titles/U_Titulo_Pagar_Modalidade_Regras.h"
#include "frame/U_DocumentoPessoa.h"
#include "frame/U_Texto.h"

#include <initializer_list>

namespace zelta {

namespace {

using Resultado = std::optional<RecusaModalidade>;

RecusaModalidade Aviso(const QString& texto, FocoModalidade foco = FocoModalidade::Nenhum) {
    return {texto, ui::mtWarning, foco};
}
RecusaModalidade Erro(const QString& texto) { return {texto, ui::mtError, FocoModalidade::Nenhum}; }

bool Em(int valor, std::initializer_list<int> lista) {
    for (int v : lista)
        if (v == valor) return true;
    return false;
}
bool Em(const QString& valor, std::initializer_list<const char*> lista) {
    for (const char* v : lista)
        if (valor == QLatin1String(v)) return true;
    return false;
}

// The account type as the bank files expect it: two digits.
void AjustaTipoConta(LinhaModalidade& l) {
    if (l.tipoConta == QLatin1String("1"))
        l.tipoConta = QStringLiteral("01");
    else if (l.tipoConta == QLatin1String("2"))
        l.tipoConta = QStringLiteral("02");
}

// lista only feeds the message; bradesco is what makes the account type required. A key type
// without a key is caught first, so the format checks below work on a key that is present.
Resultado VerificaPix(LinhaModalidade& l, bool bradesco, const QString& lista) {
    const QString chave = l.chavePix.trimmed();
    if (!l.tipoChave.trimmed().isEmpty() && chave.isEmpty())
        return Aviso(QStringLiteral("O tipo de chave está marcado, necessário informar a chave pix."));
    if (l.tipoChave == QLatin1String("02") && !l.chavePix.contains(u'@'))
        return Erro(QStringLiteral("O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar."));
    if (l.tipoChave == QLatin1String("03") && chave.size() != 11 && chave.size() != 14)
        return Erro(QStringLiteral("Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar."));
    AjustaTipoConta(l);
    if (l.tipoChave.trimmed().isEmpty() || chave.isEmpty() || (bradesco && l.tipoConta.trimmed().isEmpty()) ||
        l.finalidadeDoc.trimmed().isEmpty())
        return Aviso(
            QStringLiteral("Os Campos: %1 são obrigatórios para a modalidade 45.\r\nFavor Verificar!").arg(lista));
    return std::nullopt;
}

Resultado VerificaQrCode(LinhaModalidade& l, bool bradesco, const QString& lista) {
    AjustaTipoConta(l);
    if (l.pixQrCode.trimmed().isEmpty() || (bradesco && l.tipoConta.trimmed().isEmpty()) ||
        l.finalidadeDoc.trimmed().isEmpty())
        return Aviso(
            QStringLiteral("Os Campos: %1 são obrigatórios para a modalidade 47.\r\nFavor Verificar!").arg(lista));
    return std::nullopt;
}

// Step 1: the checks of the party each bank requires.
Resultado VerificaParte(LinhaModalidade& l, bool validar) {
    // The number form lets "05" and "5" both match the lists below. Text that is not a number
    // becomes 0, which is in none of them, so the document is still checked.
    const int m = l.modalidade.trimmed().toInt();
    // A bank without a case passes here, bank 0 included; VerificaModalidade refuses 0 later and
    // checks the document for 756 itself.
    switch (l.banco) {
    case 237:
        if (l.modalidade == QLatin1String("45")) {
            if (auto r =
                    VerificaPix(l, true, QStringLiteral("Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço")))
                return r;
        } else if (l.modalidade == QLatin1String("47")) {
            if (auto r = VerificaQrCode(l, true, QStringLiteral("Pix QR-CODE, Tipo de Conta e Tipo de serviço")))
                return r;
        }
        // Bank 237 checks Pix before the document; 341 does it the other way round, so with both
        // wrong the first message differs.
        return ValidaDocumentoFavorecido(l, validar);
    case 399:
        if (l.finalidadeDoc.trimmed() != QLatin1String("22")) return ValidaDocumentoFavorecido(l, validar);
        return std::nullopt;
    case 1:
        if (!Em(m, {11, 16, 17, 18, 21, 22, 23, 24})) return ValidaDocumentoFavorecido(l, validar);
        return std::nullopt;
    case 275:
        if (!Em(m, {16, 17, 18, 22, 23, 24, 25, 26, 27})) return ValidaDocumentoFavorecido(l, validar);
        return std::nullopt;
    case 409:
        if (!Em(m, {5, 6, 7})) return ValidaDocumentoFavorecido(l, validar);
        return std::nullopt;
    case 341:
        if (!Em(m, {16, 17, 18, 19, 22, 25, 27, 28}))
            if (auto r = ValidaDocumentoFavorecido(l, validar)) return r;
        if (l.modalidade == QLatin1String("45"))
            return VerificaPix(l, false, QStringLiteral("Tipo de Chave, Chave Pix e Tipo de serviço"));
        if (l.modalidade == QLatin1String("47"))
            return VerificaQrCode(l, false, QStringLiteral("Pix QR-CODE e Tipo de serviço"));
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// A date the clerk left empty, or the zero date the grids write for one.
bool SemData(const QDate& d) { return !d.isValid() || d == QDate(1899, 12, 30); }

// A slip payment needs its barcode and both dates.
Resultado VerificaBoleto(const LinhaModalidade& l) {
    // Only the first missing item is reported, in the order barcode, due date, payment date.
    if (l.codigoBarra.trimmed().isEmpty())
        return Erro(QStringLiteral("Atenção! É obrigatório o preenchimento do código de barras. Por favor verique."));
    if (SemData(l.vencimentoBoleto))
        return Erro(QStringLiteral("Atenção! É obrigatório o preenchimento da data vencimento Por favor verique."));
    if (SemData(l.pagamentoBoleto))
        return Erro(QStringLiteral("Atenção! É obrigatório o preenchimento da data pagamento Por favor verique."));
    return std::nullopt;
}

} // namespace

core::Decimal titulos_pagar::ArredondaValor(int casas, const core::Decimal& valor) {
    return zelta::Arredonda(casas, valor);
}

std::optional<RecusaModalidade> ValidaDocumentoFavorecido(const LinhaModalidade& l, bool validarCnpjCpf) {
    if (!validarCnpjCpf) return std::nullopt;
    const QString documento = l.documentoFavorecido.trimmed();
    // With name and document both empty there is no payee to check and the line passes; a name
    // alone is refused. Any person type other than J, empty included, is checked as a CPF.
    if (l.razaoFavorecido.trimmed().isEmpty() && documento.isEmpty()) return std::nullopt;
    if (l.tipoPessoaFavorecido != QLatin1String("J")) {
        if (documento.isEmpty() || !DocumentoCPFValido(documento))
            return Erro(QStringLiteral("CPF do Favorecido inválido !"));
    } else if (documento.isEmpty() || !DocumentoCNPJValido(documento)) {
        return Erro(QStringLiteral("CNPJ do Favorecido inválido !"));
    }
    return std::nullopt;
}

// Works on bank 41 only. Compensation 009 demands mode 45, and mode 45 demands a key type whatever
// the compensation is.
std::optional<RecusaModalidade> VerificaPixBanrisul(int banco, const QString& compensacao, const QString& modalidade,
                                                    const QString& tipoChave, const QString& chavePix) {
    if (banco != 41) return std::nullopt;
    auto info = [](const QString& texto) { return RecusaModalidade{texto, ui::mtInformation, FocoModalidade::Nenhum}; };
    if (compensacao == QLatin1String("009") && modalidade != QLatin1String("45"))
        return info(
            QStringLiteral("Atenção: Somente é permitido PIX para Forma de Lançamento = \"Transferências via PIX\""));
    if (modalidade != QLatin1String("45")) return std::nullopt;
    if (tipoChave.trimmed().isEmpty())
        return info(QStringLiteral(
            "Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo \"Tipo "
            "PIX\" prenchido! Por favor verifique"));
    if (Em(tipoChave, {"01", "02", "03", "04"}) && chavePix.trimmed().isEmpty())
        return info(QStringLiteral(
            "Atenção: para Forma de Lançamento = \"Transferências via PIX\" é obrigatório o campo \"CHAVE "
            "PIX\" prenchido! Por favor verifique"));
    return std::nullopt;
}

// What a new mode still has to cover: with 1050 updated, modes of 1000 and 400 of them settled,
// 600 is still planned and 450 is left. Nothing stops the result at zero, so it is negative when
// the open modes exceed the updated value.
core::Decimal ValorNovaModalidade(const core::Decimal& valorAtualizado, const core::Decimal& valorTotal,
                                  const core::Decimal& valorBaixado) {
    return valorAtualizado - (valorTotal - valorBaixado);
}

std::optional<RecusaModalidade> VerificaModalidade(LinhaModalidade& l, const ContextoModalidade& c) {
    if (auto r = VerificaParte(l, c.validarCnpjCpf)) return r;
    // An empty callback is skipped. It runs before the amounts are read, so any change it makes to
    // them counts in the checks below.
    if (c.setaValorCampoBoleto) c.setaValorCampoBoleto();

    // The modes together never pay more than the title's net value.
    const core::Decimal total = l.inserindo ? c.valorTotal - c.valorBaixado + l.valor
                                            : c.valorTotal - c.valorBaixado - l.valorGravado + l.valor;
    // On an edit valorTotal already holds the stored amount, so it is taken out before the new one
    // goes in: 1000 - 200 - 300 + 350 = 850. A net value of 850.00 passes and 849.99 is refused.
    // Rounding both sides to 2 places keeps smaller fractions from causing a refusal.
    if (titulos_pagar::ArredondaValor(2, total) > titulos_pagar::ArredondaValor(2, c.valorLiquido))
        return Aviso(QStringLiteral("O valor a pagar não pode ser maior que o valor do título!"),
                     FocoModalidade::Valor);

    // A slip must be for one of the title's values (Santander slips carry their own).
    using titulos_pagar::ArredondaValor;
    const core::Decimal documento = ArredondaValor(2, l.valorDocumento);
    // A document value of 0 skips the test; above 0 it must equal one of the three values to the
    // cent.
    if (l.bancoFornecedor != 33 && documento > core::Decimal(0) && documento != ArredondaValor(2, c.valor) &&
        documento != ArredondaValor(2, c.valorAberto) && documento != ArredondaValor(2, c.valorAtualizado))
        return Aviso(
            QStringLiteral("Atenção! O valor aberto do título é diferente do valor contido na linha digitável do "
                           "Boleto. Verifique!"),
            FocoModalidade::Modalidade);

    // The check digits are worked out from the branch and account as text, so the account must
    // come without separators. Digits already on the line are overwritten.
    if (l.bancoFornecedor == 237 && l.modalidade == QLatin1String("31")) {
        if (l.contaFornecedor.contains(u'.') || l.contaFornecedor.contains(u'-'))
            return Aviso(
                QStringLiteral("Atenção! A Conta Corrente informada(%1) possui caracteres especiais. Verifique o "
                               "cadastro de Entidades!")
                    .arg(l.contaFornecedor));
        l.digitoAgenciaFornecedor = DigitoModulo11Sete(l.agenciaFornecedor.trimmed());
        l.digitoContaFornecedor = DigitoModulo11Sete(l.contaFornecedor.trimmed());
    }

    if (l.banco == 0) return Erro(QStringLiteral("É necessário informar o Banco! "));

    if (l.banco == 399) {
        if (Em(l.modalidade, {"01", "02", "05", "07", "34", "30"}) && l.bancoFornecedor != l.banco)
            return Aviso(
                QStringLiteral("Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco"));
        if (Em(l.modalidade, {"03", "31"}) && l.bancoFornecedor == l.banco)
            return Aviso(QStringLiteral(
                "Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes"));
    } else if (l.banco == 409 && Em(l.modalidade, {"02", "03", "04"}) && l.bancoFornecedor != 409) {
        return Aviso(QStringLiteral(
            "Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!."));
    }

    // For bank 33 the barcode survives only in these three modes; in others it is erased from the
    // line.
    if (l.banco == 33 && !Em(l.modalidade, {"11", "30", "31"})) l.codigoBarra.clear();

    // An empty bank code becomes 237 here; one already entered is kept. Under other layouts
    // neither this nor the slip check is done for 237.
    if (l.banco == 237 && c.leiaute == QLatin1String("CNAB 240")) {
        if (l.codigoBanco.trimmed().isEmpty()) l.codigoBanco = QString::number(l.banco);
        if (l.modalidade == QLatin1String("11"))
            if (auto r = VerificaBoleto(l)) return r;
    }

    if (l.banco == 756) {
        // VerificaParte has no case for 756, so its document is checked here, after the amounts.
        if (auto r = ValidaDocumentoFavorecido(l, c.validarCnpjCpf)) return r;
        if (l.codigoBanco.trimmed().isEmpty()) l.codigoBanco = QString::number(l.banco);
        if (l.modalidade == QLatin1String("11"))
            if (auto r = VerificaBoleto(l)) return r;
        // Only raised here, never set back to false, so mode 16 keeps the value the line came
        // with.
        if (l.modalidade != QLatin1String("16")) l.limpaTributo = true;
    }
    return std::nullopt;
}

} // namespace zelta
