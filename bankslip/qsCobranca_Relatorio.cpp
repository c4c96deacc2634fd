// The plain-text report of a remittance or return file and its titles.
#include "bankslip/qsCobranca.h"

#include "platform/core/DateFormat.h"
#include "platform/core/NumberFormat.h"

namespace zelta {

namespace {

QString data(core::DateTimeNumber d) { return core::dateToStr(d); }
QString valor(core::Money v) { return core::formatCurr(QStringLiteral("#,##0.00"), v); }
bool definido(const QString& s) { return !s.trimmed().isEmpty(); }

QString ocorrencia(TTipoOcorrencia o) {
    switch (o) {
    case toRemessaRegistrar: return QStringLiteral("Registrar o título no banco");
    case toRemessaBaixar: return QStringLiteral("Baixar o título no banco");
    case toRemessaDebitarEmConta: return QStringLiteral("Debitar em conta");
    case toRemessaConcederAbatimento: return QStringLiteral("Conceder abatimento");
    case toRemessaCancelarAbatimento: return QStringLiteral("Cancelar abatimento");
    case toRemessaConcederDesconto: return QStringLiteral("Conceder desconto");
    case toRemessaCancelarDesconto: return QStringLiteral("Cancelar desconto");
    case toRemessaAlterarVencimento: return QStringLiteral("Alterar vencimento");
    case toRemessaProtestar: return QStringLiteral("Protestar o título");
    case toRemessaCancelarInstrucaoProtesto: return QStringLiteral("Cancelar instrução de protesto");
    case toRemessaDispensarJuros: return QStringLiteral("Dispensar juros");
    case toRemessaAlterarNomeEnderecoSacado: return QStringLiteral("Alterar nome e endereço do sacado");
    case toRemessaOutrasOcorrencias: return QStringLiteral("Outras ocorrências de remessa");
    case toRetornoRegistroConfirmado: return QStringLiteral("Registro do título foi confirmado");
    case toRetornoRegistroRecusado: return QStringLiteral("Registro do título foi recusado");
    case toRetornoComandoRecusado: return QStringLiteral("Comando recusado");
    case toRetornoLiquidado: return QStringLiteral("O título foi liquidado");
    case toRetornoBaixado: return QStringLiteral("O título foi baixado");
    case toRetornoRecebimentoInstrucaoBaixar: return QStringLiteral("Recebimento de instrução para baixar título");
    case toRetornoBaixaOuLiquidacaoEstornada: return QStringLiteral("Baixa / liquidação estornada");
    case toRetornoTituloEmSer: return QStringLiteral("Título em ser");
    case toRetornoRecebimentoInstrucaoConcederAbatimento:
        return QStringLiteral("Recebimento de instrução para conceder abatimento");
    case toRetornoAbatimentoConcedido: return QStringLiteral("Abatimento concedido");
    case toRetornoRecebimentoInstrucaoCancelarAbatimento:
        return QStringLiteral("Recebimento de instrução para cancelar abatimento");
    case toRetornoAbatimentoCancelado: return QStringLiteral("Abatimento cancelado");
    case toRetornoRecebimentoInstrucaoConcederDesconto:
        return QStringLiteral("Recebimento de instrução para conceder desconto");
    case toRetornoDescontoConcedido: return QStringLiteral("Desconto concedido");
    case toRetornoRecebimentoInstrucaoCancelarDesconto:
        return QStringLiteral("Recebimento de instrução para cancelar desconto");
    case toRetornoDescontoCancelado: return QStringLiteral("Desconto cancelado");
    case toRetornoRecebimentoInstrucaoAlterarDados: return QStringLiteral("Recebimento de instrução para alterar dados");
    case toRetornoDadosAlterados: return QStringLiteral("Dados alterados");
    case toRetornoRecebimentoInstrucaoAlterarVencimento:
        return QStringLiteral("Recebimento de instrução para alterar vencimento");
    case toRetornoVencimentoAlterado: return QStringLiteral("Vencimento alterado");
    case toRetornoRecebimentoInstrucaoProtestar: return QStringLiteral("Recebimento de instrução para protestar título");
    case toRetornoProtestado: return QStringLiteral("Título protestado");
    case toRetornoRecebimentoInstrucaoSustarProtesto:
        return QStringLiteral("Recebimento de instrução para sustar protesto");
    case toRetornoProtestoSustado: return QStringLiteral("Protesto sustado");
    case toRetornoDebitoEmConta: return QStringLiteral("Debitado em conta");
    case toRetornoRecebimentoInstrucaoAlterarNomeSacado:
        return QStringLiteral("Recebimento de instrução para alterar nome do sacado");
    case toRetornoNomeSacadoAlterado: return QStringLiteral("Nome do sacado alterado");
    case toRetornoRecebimentoInstrucaoAlterarEnderecoSacado:
        return QStringLiteral("Recebimento instrução para alterar endereço do sacado");
    case toRetornoEnderecoSacadoAlterado: return QStringLiteral("Endereço do sacado alterado");
    case toRetornoEncaminhadoACartorio: return QStringLiteral("Título encaminhado para cartório");
    case toRetornoRetiradoDeCartorio: return QStringLiteral("Título retirado do cartório");
    case toRetornoRecebimentoInstrucaoDispensarJuros: return QStringLiteral("Recebimento de instrucão para dispensar juros");
    case toRetornoJurosDispensados: return QStringLiteral("Juros dispensados");
    case toRetornoManutencaoTituloVencido: return QStringLiteral("Manutenção de título vencido");
    case toRetornoRecebimentoInstrucaoAlterarTipoCobranca:
        return QStringLiteral("Recebimento de instrução para alterar tipo de cobrança");
    case toRetornoTipoCobrancaAlterado: return QStringLiteral("Tipo de cobrança alterado");
    case toRetornoDespesasProtesto: return QStringLiteral("Despesas com protesto");
    case toRetornoDespesasSustacaoProtesto: return QStringLiteral("Despesas com sustação de protesto");
    case toRetornoProtestoOuSustacaoEstornado: return QStringLiteral("Protesto ou sustação estornado");
    case toRetornoDebitoTarifas: return QStringLiteral("Débito de tarifas");
    case toRetornoOutrasOcorrencias: return QStringLiteral("Outra ocorrência de retorno");
    default: return QStringLiteral("Outra ocorrência não identificada");
    }
}

// Name and registration, address, bank account and, for the payee, its code.
void linhasPessoa(QStringList& r, const TqsPessoa& p, const TqsCedente* cedente) {
    switch (p.TipoInscricao) {
    case tiPessoaFisica:
        r << QStringLiteral(" Nome / CPF      : ") + p.Nome + QStringLiteral(" / ") +
                 FormatarMascara(QStringLiteral("!###\\.###\\.###\\.###\\-##;0; "), p.NumeroCPFCGC);
        break;
    case tiPessoaJuridica:
        r << QStringLiteral(" Nome / CNPJ     : ") + p.Nome + QStringLiteral(" / ") +
                 FormatarMascara(QStringLiteral("!##\\.###\\.###\\/####\\-##;0; "), p.NumeroCPFCGC);
        break;
    case tiOutro:
        r << QStringLiteral(" Nome / Inscrição: ") + p.Nome + QStringLiteral(" / ") + p.NumeroCPFCGC;
        break;
    }
    const TqsEndereco& e = p.Endereco;
    if (definido(e.Rua + e.Numero + e.Complemento + e.Bairro + e.Cidade + e.Estado.texto() + e.CEP.texto()))
        r << QStringLiteral(" Endereço        : ") + e.Rua + u' ' + e.Numero + u' ' + e.Complemento +
                 QStringLiteral(" - ") + e.Bairro + QStringLiteral(" - ") + e.Cidade + QStringLiteral(" - ") +
                 e.Estado.texto() + QStringLiteral(" - ") +
                 // Eight digits: a mask of seven would drop the postal code's last one.
                 FormatarMascara(QStringLiteral("#####\\-###;0; "), e.CEP.texto());
    const TqsContaBancaria& c = p.ContaBancaria;
    if (definido(c.Banco.Codigo()))
        r << QStringLiteral(" Banco/Ag./Conta : ") + c.Banco.Codigo() + u'-' + c.Banco.Digito() + QStringLiteral(" - ") +
                 c.Banco.Nome() + QStringLiteral(" / ") + c.CodigoAgencia.trimmed() + QStringLiteral(" / ") +
                 c.NumeroConta.trimmed() + u'-' + c.DigitoConta.trimmed();
    if (cedente && definido(cedente->CodigoCedente + cedente->DigitoCodigoCedente))
        r << QStringLiteral(" Código cedente  : ") + cedente->CodigoCedente.trimmed() + u'-' +
                 cedente->DigitoCodigoCedente.trimmed();
}

void linhasTitulo(QStringList& r, const TqsTitulo& t) {
    const core::Money zero;
    auto se = [&r](bool condicao, const QString& rotulo, const QString& texto) {
        if (condicao)
            r << rotulo + texto;
    };
    r << QString();
    r << QStringLiteral("Tipo ocorrência  : ") + ocorrencia(t.TipoOcorrencia);
    se(definido(t.MotivoRejeicaoComando), QStringLiteral("Motivo rejeição  : "), t.MotivoRejeicaoComando);
    se(definido(t.SeuNumero), QStringLiteral("Seu número       : "), t.SeuNumero);
    if (definido(t.NossoNumero))
        r << QStringLiteral("Nosso número     : ") + t.NossoNumero +
                 (t.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1 ? u'-' + t.CalcularDigitoNossoNumero() : QString());
    se(definido(t.Carteira), QStringLiteral("Carteira         : "), t.Carteira);
    se(definido(t.NumeroDocumento), QStringLiteral("Número documento : "), t.NumeroDocumento);
    se(t.DataDocumento != 0, QStringLiteral("Data documento   : "), data(t.DataDocumento));
    se(t.DataVencimento != 0, QStringLiteral("Data vencimento  : "), data(t.DataVencimento));
    se(t.DataOcorrencia != 0, QStringLiteral("Data ocorrência  : "), data(t.DataOcorrencia));
    se(t.DataCredito != 0, QStringLiteral("Data crédito     : "), data(t.DataCredito));
    r << QStringLiteral("Valor documento  : ") + valor(t.ValorDocumento);
    se(t.ValorDespesaCobranca > zero, QStringLiteral("Despesa cobrança : "), valor(t.ValorDespesaCobranca));
    se(t.DataAbatimento != 0, QStringLiteral("Abatimento até   : "), data(t.DataAbatimento));
    se(t.ValorAbatimento > zero, QStringLiteral("Valor abatimento : "), valor(t.ValorAbatimento));
    if (t.ValorDesconto > zero && t.DataDesconto != 0) {
        r << QStringLiteral("Desconto até     : ") + data(t.DataDesconto);
        r << QStringLiteral("Vr. desconto/dia : ") + valor(t.ValorDesconto);
    }
    se(t.ValorDesconto > zero && t.DataDesconto == 0, QStringLiteral("Valor desconto   : "), valor(t.ValorDesconto));
    if (t.ValorMoraJuros > zero && t.DataMoraJuros != 0) {
        r << QStringLiteral("Juros a partir de: ") + data(t.DataMoraJuros);
        r << QStringLiteral("Valor juros/dia  : ") + valor(t.ValorMoraJuros);
    }
    se(t.ValorMoraJuros > zero && t.DataMoraJuros == 0, QStringLiteral("Valor mora/juros : "), valor(t.ValorMoraJuros));
    se(t.ValorOutrosCreditos > zero, QStringLiteral("Outros acréscimos: "), valor(t.ValorOutrosCreditos));
    se(t.ValorIOF > zero, QStringLiteral("Valor IOF        : "), valor(t.ValorIOF));
    se(t.DataCredito != 0, QStringLiteral("Valor do crédito : "),
       valor(t.ValorDocumento - t.ValorDespesaCobranca - t.ValorAbatimento - t.ValorDesconto + t.ValorMoraJuros +
             t.ValorOutrosCreditos - t.ValorOutrasDespesas));
    se(t.DataProtesto != 0, QStringLiteral("Protestar em     : "), data(t.DataProtesto));
    se(t.DataBaixa != 0, QStringLiteral("Baixar em        : "), data(t.DataBaixa));
    r << QStringLiteral("CEDENTE");
    linhasPessoa(r, t.Cedente, &t.Cedente);
    r << QStringLiteral("SACADO");
    linhasPessoa(r, t.Sacado, nullptr);
    const QString instrucoes = t.Instrucoes.join(QStringLiteral("\r\n"));
    if (definido(instrucoes)) {
        r << QStringLiteral("<INSTRUÇÕES>     :");
        r << instrucoes;
    }
    r << QString();
    r << QString(80, u'-');
}

} // namespace

QStringList TqsCobranca::GerarRelatorio() const {
    QStringList r;
    r << QString(80, u'=') << QString();
    r << QStringLiteral("Nome do arquivo  : ") + NomeArquivo;
    r << QStringLiteral("Número do arquivo: ") + QString::number(NumeroArquivo);
    r << QStringLiteral("Data do arquivo  : ") + core::dateTimeToStr(DataArquivo);
    const char* layouts[] = {"CNAB240", "CNAB400", "Outro"};
    r << QStringLiteral("Layout do arquivo: ") + QString::fromLatin1(layouts[LayoutArquivo]);
    const char* movimentos[] = {"Remessa", "Retorno", "Remessa - Teste", "Retorno - Teste", "Outro"};
    r << QStringLiteral("Tipo de movimento: ") + QString::fromLatin1(movimentos[TipoMovimento]);
    r << QString() << QString(80, u'=');
    for (int i = 0; i < Titulos.Count(); ++i)
        linhasTitulo(r, *Titulos.Items(i));
    return r;
}

} // namespace zelta
