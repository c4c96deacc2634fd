#include "billing/BoletoFaturamento.h"

#include "bankslip/qsCobranca.h"
#include "frame/U_Texto.h"
#include "frame/U_ZELTA.h"
#include "platform/ui/NumberText.h"
#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/core/NumberFormat.h"
#include "platform/db/Query.h"

#include <QDateTime>
#include <functional>

namespace zelta::boleto_faturamento {

namespace {

QString texto(const db::DataSet& d, const char* campo) { return d.fieldByName(campo).asString(); }
bool nulo(const db::DataSet& d, const char* campo) { return d.fieldByName(campo).isNull(); }
int inteiro(const db::DataSet& d, const char* campo) { return int(d.fieldByName(campo).asFloat()); }
core::Decimal decimal(const db::DataSet& d, const char* campo) {
    const db::Field& f = d.fieldByName(campo);
    return f.isNull() ? core::Decimal() : f.asDecimal();
}
core::DateTimeNumber data(const db::DataSet& d, const char* campo) {
    const db::Field& f = d.fieldByName(campo);
    return f.isNull() ? 0 : core::toNumber(f.asDateTime());
}
// Street, postal code, district, city and state, from a row whose columns carry
// the slip's own names (the payee's and the payer's rows both do).
void endereco(TqsEndereco& e, const db::DataSet& d) {
    e.Rua = texto(d, "ENDERECO");
    e.CEP = texto(d, "CEP").left(8);
    e.Bairro = texto(d, "BAIRRO");
    e.Cidade = texto(d, "CIDADE");
    e.Estado = texto(d, "UF").left(2);
}
// A rate as the clerk reads it ("2", "2,5").
QString taxa(const db::DataSet& d, const char* campo) {
    return core::formatFloat(QStringLiteral("0.####"), decimal(d, campo));
}

QString carteira(const db::DataSet& r, int banco, const QString& metodo) {
    const int registrada = inteiro(r, "COBRANCA_REGISTRADA");
    const int tipo = inteiro(r, "TIPO_COBRANCA_CARTEIRA");
    if (!nulo(r, "CARTEIRA_IMPRESSAO")) {
        if (banco == 741) return QStringLiteral("19");
        if (banco == 399 && tipo == 0 && registrada == 1) return QStringLiteral("CSB");
        if (banco == 399 && tipo == 0 && registrada == 0) return QStringLiteral("CNR");
        return texto(r, "CARTEIRA_IMPRESSAO");
    }
    if (banco == 453) return QStringLiteral("CS-46");
    if (banco == 422 && metodo == QLatin1String("METODO_H")) return QStringLiteral("02");
    if (banco == 399) return registrada == 1 ? QStringLiteral("CSB") : QStringLiteral("CNR");
    if (banco == 741) return QStringLiteral("19");
    return texto(r, "CARTEIRA");
}

void instrucoes(TqsTitulo& t, const db::DataSet& r, const db::DataSet& cedente, const Observacao& obs,
                const Regras& regras, int banco) {
    const QString metodo = regras.metodoFaturamento;
    const QString correspondente = t.Cedente.ContaBancaria.BancoCorrespondente;
    t.Instrucoes.clear();
    if (obs.existe) {
        if (correspondente != QLatin1String("320")) t.Instrucoes << QStringLiteral("  ");
        t.Instrucoes << obs.texto;
    }
    const QString especie = texto(r, "ESPECIE_BOLETO").trimmed();
    if (especie == QLatin1String("DM")) t.EspecieDocumento = edDuplicataMercantil;
    else if (especie == QLatin1String("DMI")) t.EspecieDocumento = edDuplicataMercantialIndicacao;

    if (metodo == QLatin1String("METODO_B") && inteiro(r, "EMPRESA_LOCAL") == 1) {
        t.Instrucoes = QStringList{QStringLiteral("  "),
                                   decimal(r, "VALOR") > core::Decimal(300)
                                       ? QStringLiteral("PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO")
                                       : QStringLiteral("PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO"),
                                   QStringLiteral("  "), QStringLiteral("C.N.P.J./CEDENTE - ") + texto(cedente, "CGC"),
                                   QStringLiteral("  ")};
        if (!obs.existe) t.Instrucoes << QStringLiteral("  ") << QStringLiteral("  ");
        t.Instrucoes << QStringLiteral("(") + texto(r, "CODIGO_CLIENTE_REPRESENTANTE") + QStringLiteral(") (NF: ") +
                            texto(r, "NOTA_SAIDA") + u')';
        return;
    }
    if (metodo != QLatin1String("METODO_E") || obs.existe) {
        if (metodo == QLatin1String("METODO_H") && banco == 107) {
            t.EspecieDocumento = edFatura;
            t.Instrucoes << QStringLiteral("Após o vencimento cobrar R$") +
                                ui::valueText(ui::ValueKind::Money, decimal(r, "VALOR") * decimal(r, "MULTA")) +
                                QStringLiteral(" diários, referentes a mora.")
                         << QStringLiteral(
                                "Crédito empenhado ao banco BBM o pagamento somente pode ser feito por este boleto.");
        }
        return;
    }
    if (banco == 453) {
        t.EspecieDocumento = edFatura;
        t.Instrucoes << QStringLiteral("Apos o vencimento cobrar ") + taxa(r, "MULTA") + u'%'
                     << QStringLiteral("Sujeito a protesto apos 05 dias do vencimento");
    } else if (correspondente != QLatin1String("320")) {
        t.EspecieDocumento = edFatura;
        t.Instrucoes << QStringLiteral("Apos o vencimento cobrar ") + taxa(r, "MULTA") + u'%'
                     << QStringLiteral("Sujeito a protesto apos 03 dias do vencimento")
                     << QStringLiteral("***Ordem de pagamento nao quita o boleto***");
    }
}

} // namespace

void Preenche(TqsTitulo& t, const db::DataSet& r, const db::DataSet& cedente, const db::DataSet& agencia,
              const Observacao& obs, const QString& nossoNumero, const Regras& regras) {
    const int banco = inteiro(r, "CODIGO_BANCO");
    t.LocalPagamento = !nulo(r, "LOCAL_PAGAMENTO") ? texto(r, "LOCAL_PAGAMENTO")
                       : banco == 341             ? QStringLiteral("APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ")
                                                  : texto(r, "CIDADE");
    t.DataVencimento = data(r, "DATA_VENCIMENTO");
    t.DataJuliana = texto(r, "VENCIMENTO_JULIANO");
    t.Parcela = texto(r, "PARCELA");
    t.TipoIdentificadorBoleto = inteiro(r, "TIPO_IDENTIFICADOR_BOLETO");
    t.CobrancaRegistrada = inteiro(r, "COBRANCA_REGISTRADA");
    // Banks 107 and 741 print as bank 237.
    t.Cedente.ContaBancaria.Banco.SetCodigo(banco == 107 || banco == 741 ? QStringLiteral("237")
                                                                         : QString::number(banco));

    const QString nomeCedente = texto(r, "NOME_CEDENTE");
    t.Cedente.Nome = !nomeCedente.isEmpty() ? nomeCedente : texto(cedente, "CEDENTE");
    if (inteiro(r, "IMPRIME_ENDERECO_CEDENTE") == 1) t.Cedente.EnderecoCedente = texto(r, "ENDERECO_CEDENTE");
    const QString codigo = SomenteNumeros(texto(r, "CODIGO_CEDENTE"));
    t.Cedente.CodigoCedente = (codigo.isEmpty() ? QStringLiteral("0") : codigo).rightJustified(9, u'0');
    t.Cedente.DigitoCodigoCedente = texto(r, "DIGITO_CEDENTE");
    t.Cedente.IdentificacaoEmpresa = texto(r, "IDENTIFICACAO_EMPRESA_COBRANCA");
    t.Cedente.CodigoConvenio = texto(r, "CODIGO_EMPRESA_BANCO");

    TqsContaBancaria& conta = t.Cedente.ContaBancaria;
    conta.NumeroConta = texto(r, "CONTA_CORRENTE_DEFAULT");
    conta.DigitoConta = texto(r, "DIGITO_CONTA_CORRENTE_DEFAULT");
    conta.TipoConta = texto(r, "TIPO_CONTA");
    conta.BancoCorrespondente = nulo(r, "BANCO_CORRESPONDENTE") ? QString() : texto(r, "BANCO_CORRESPONDENTE");
    conta.UsoBanco = texto(r, "USO_BANCO_COBRANCA");
    conta.ImprimirDigitoBoleto = inteiro(r, "IMPRIME_DIGITO_VERIFICADOR");
    conta.CIP = texto(r, "CIP");
    t.AceiteDocumento = texto(r, "ACEITE_COBRANCA") == QLatin1String("S") ? adSim : adNao;
    if (banco == 453) {
        const QString identificacao = texto(r, "IDENTIFICACAO_EMPRESA_COBRANCA");
        conta.TipoContrato = identificacao.mid(4, 2);
        conta.NumeroContrato = identificacao.mid(6, 7);
        conta.DigitoContrato = identificacao.mid(13, 1);
    }
    if (conta.BancoCorrespondente == QLatin1String("320")) {
        t.Cedente.RazaoSocial = texto(cedente, "CEDENTE");
        t.Cedente.NumeroCPFCGC = Numero15Digitos(texto(cedente, "CGC"));
        endereco(t.Cedente.Endereco, cedente);
    }
    if (banco == 399 && inteiro(r, "COBRANCA_REGISTRADA") == 0) {
        t.Cedente.Endereco.Rua = texto(r, "ENDERECO_CEDENTE");
        t.Cedente.Endereco.Complemento = texto(r, "COMPLEMENTO_CEDENTE");
    }
    conta.CodigoAgencia = texto(agencia, "CODIGO_AGENCIA_DEFAULT");
    conta.DigitoAgencia = texto(agencia, "DIGITO_AGENCIA_DEFAULT");
    conta.CodigoAgenciaCorrespondente = texto(agencia, "CODIGO_AGENCIA_CORRESPONDENTE");
    conta.DigitoAgenciaCorrespondente = texto(agencia, "DIGITO_AGENCIA_CORRESPONDENTE");
    conta.NumeroContaCorrespondente = texto(agencia, "NUMERO_CONTA_CORRESPONDENTE");
    conta.DigitoContaCorrespondente = texto(agencia, "DIGITO_CONTA_CORRESPONDENTE");

    // Bank 1's agreement is the head of the nosso-número: 7 digits in a 17-digit number, else 6.
    if (banco == 1) t.Cedente.CodigoConvenio = nossoNumero.left(nossoNumero.size() == 17 ? 7 : 6);
    t.DataDocumento = data(r, "DATA_EMISSAO");
    t.NumeroDocumento = texto(r, "NUMERO_TITULO");
    t.DataProcessamento = core::toNumber(QDateTime::currentDateTime());
    t.NossoNumero = nossoNumero;
    t.Carteira = carteira(r, banco, regras.metodoFaturamento);

    const core::Decimal valor = decimal(r, "VALOR");
    t.ValorDocumento = valor.toMoney();
    const bool abatimento = regras.metodoFaturamento == QLatin1String("METODO_H") ||
                            regras.metodoFaturamento == QLatin1String("METODO_E");
    if (!abatimento) {
        t.DataDesconto = data(r, "DATA_DESCONTO");
        t.ValorDesconto = decimal(r, "VALOR_DESCONTO").toMoney();
    } else {
        t.ValorAbatimento = decimal(r, "VALOR_DESCONTO").toMoney();
        if (regras.metodoFaturamento == QLatin1String("METODO_E")) t.DataAbatimento = data(r, "DATA_DESCONTO");
    }
    const core::Decimal mora = decimal(r, "MORA_DIARIA");
    t.ValorMoraJuros = (regras.calculoMora != QLatin1String("METODO_C") ? mora : valor.percent(mora, 4)).toMoney();

    instrucoes(t, r, cedente, obs, regras, banco);

    t.Sacado.Nome = texto(r, "NOME_CLIENTE");
    if (texto(r, "TIPO_INSCRICAO") == QLatin1String("F")) {
        t.Sacado.TipoInscricao = tiPessoaFisica;
        t.Sacado.NumeroCPFCGC = texto(r, "CNPJ_CLIENTE");
    } else {
        t.Sacado.TipoInscricao = tiPessoaJuridica;
        t.Sacado.NumeroCPFCGC = Numero15Digitos(texto(r, "CNPJ_CLIENTE"));
    }
    endereco(t.Sacado.Endereco, r);

    t.DescontoAbatimento = !regras.abatimentoNoBoleto || obs.comAbatimento ? core::Money()
                                                                           : decimal(r, "DESCONTO_ABATIMENTO").toMoney();
    if (!nulo(r, "BANCO_CORRESPONDENTE") || inteiro(r, "IMPRIME_SACADOR_AVALISTA") == 1) {
        t.SacadoAvalista.Nome = texto(r, "SACADOR_AVALISTA");
        t.SacadoAvalista.NumeroCPFCGC = Numero15Digitos(texto(cedente, "CGC"));
    }
    if (regras.comprovanteEntrega) t.ImprimeComprovanteEntrega = *regras.comprovanteEntrega ? aSim : aNao;
}

Observacao SubstituiObservacao(const QString& original, const db::DataSet& r) {
    Observacao obs;
    obs.existe = true;
    obs.texto = original;
    const QVariant titulo = r.fieldByName("SEQUENCIAL_TITULO_RECEBER").value();
    auto consulta = [&](const char* sql) {
        return db::Query::scalar(QString::fromLatin1(sql), {{QStringLiteral("TITULO"), titulo}}, QString()).toString();
    };
    const struct {
        const char* marca;
        std::function<QString()> valor;
    } trocas[] = {
        {"<numero nota>",
         [&] {
             return consulta("SELECT /*PRG# 4405*/ MIN(NS.NOTA_SAIDA) FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT, "
                             "ZELTA_MAT.NOTA_SAIDA NS WHERE RT.SEQUENCIAL_TITULO_RECEBER = :TITULO "
                             "AND NS.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA");
         }},
        {"<numero pedido>",
         [&] {
             return consulta("SELECT /*PRG# 4405*/ MIN(P.NUMERO_PEDIDO) FROM ZELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT, "
                             "ZELTA_VEN.PEDIDO P WHERE RT.SEQUENCIAL_TITULO_RECEBER = :TITULO "
                             "AND P.SEQUENCIAL_PEDIDO = RT.SEQUENCIAL_PEDIDO");
         }},
        {"<codigo cliente>",
         [&] {
             return consulta("SELECT /*PRG# 4405*/ CODIGO_CLIENTE FROM ZELTA_FIN.TITULO_RECEBER "
                             "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO");
         }},
        {"<codigo agente>",
         [&] {
             return consulta("SELECT /*PRG# 4405*/ CODIGO_REPRESENTANTE FROM ZELTA_FIN.TITULO_RECEBER "
                             "WHERE SEQUENCIAL_TITULO_RECEBER = :TITULO");
         }},
        {"<valor abatimento>",
         [&] {
             obs.comAbatimento = true;
             const core::Decimal a = decimal(r, "DESCONTO_ABATIMENTO");
             return a > core::Decimal() ? QStringLiteral(" Conceder Abatimento de R$") +
                                              ui::valueText(ui::ValueKind::Money, a) +
                                              QStringLiteral(" sobre o Valor do Título")
                                        : QString();
         }},
        {"<valor_multa>", [&] { return ui::valueText(ui::ValueKind::Money, decimal(r, "VALOR_MULTA")); }},
    };
    for (const auto& troca : trocas) {
        const QString marca = QString::fromLatin1(troca.marca);
        if (!obs.texto.contains(marca)) continue;
        try {
            obs.texto.replace(marca, troca.valor());
        } catch (const std::exception&) {
            // A lookup that fails keeps its placeholder rather than stopping the slip.
        }
    }
    return obs;
}

} // namespace zelta::boleto_faturamento
