// Slips printed through the CobreBemX component, for accounts marked to use it.
#include "receivables/U_CobreBemX.h"

#include "frame/U_ZELTA.h"
#include "platform/core/Decimal.h"
#include "platform/core/Exception.h"
#include "platform/core/UserSettings.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "receivables/U_EdocImpressaoBoleto.h"
#include "receivables/U_EdocImpressaoBoleto_p.h"

#include <QDate>

namespace zelta {

namespace {

FabricaCobreBemX& fabrica() {
    static FabricaCobreBemX f;
    return f;
}

QString texto(const db::DataSet& d, const char* campo) { return d.fieldByName(campo).asString(); }
QVariant valor(const db::DataSet& d, const char* campo) { return d.fieldByName(campo).value(); }
// Amounts as the component reads them: exact decimal text.
QString dinheiro(const db::DataSet& d, const char* campo) {
    const db::Field& f = d.fieldByName(campo);
    return f.isNull() ? QStringLiteral("0") : f.asDecimal().toString();
}

[[noreturn]] void Para(const QString& mensagem) {
    ui::Dialogs::messageDlg(mensagem, ui::mtError, ui::mbOK);
    zelta::abort();
}

void ConfigurarContaCobreBemX(TF_eDocImpressaoBoleto& run, CobreBemXConta& conta) {
    const db::Query& r = run.Q_Impressao_Boleto_Laser;
    const QString pasta = run.Q_ParametrosFinanceiro.active() && !run.Q_ParametrosFinanceiro.isEmpty()
                              ? texto(run.Q_ParametrosFinanceiro, "CAMINHO_IMAGENS_COBREBEMX")
                              : QString();
    if (pasta.isEmpty())
        Para(QStringLiteral("É necessário informar o caminho das imagens nos Parâmetros Financeiro! "));
    const QVariant correspondente = valor(r, "SEQ_CONTA_CORRESPONDENTE");
    run.Q_AgenciaBoleto.open(
        QString::fromUtf8(kSqlAgenciaBoleto),
        {{QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), valor(r, "SEQ_CONTA_CORRENTE_DEFAULT")},
         {QStringLiteral("SEQ_CONTA_CORRESPONDENTE"), correspondente.isNull() ? QVariant(0) : correspondente}});
    QString agencia = texto(run.Q_AgenciaBoleto, "CODIGO_AGENCIA_DEFAULT");
    const QString digito = texto(run.Q_AgenciaBoleto, "DIGITO_AGENCIA_DEFAULT").trimmed();
    if (!digito.isEmpty()) agencia += u'-' + digito;
    conta.define(QStringLiteral("CodigoAgencia"), agencia);
    conta.define(QStringLiteral("NumeroContaCorrente"),
                 texto(r, "CONTA_CORRENTE_DEFAULT") + u'-' + texto(r, "DIGITO_CONTA_CORRENTE_DEFAULT"));
    conta.define(QStringLiteral("CodigoCedente"), texto(r, "CODIGO_CEDENTE_FORMATADO").trimmed());
    // The document carries its own nosso-número; the account's range is a formality.
    conta.define(QStringLiteral("InicioNossoNumero"), QStringLiteral("1"));
    conta.define(QStringLiteral("FimNossoNumero"), QStringLiteral("4"));
    conta.define(QStringLiteral("ProximoNossoNumero"), QStringLiteral("2"));
    const ConfiguracaoEmailCobreBemX email = ConfiguracaoEmailCobreBemX::daConfiguracao();
    conta.define(QStringLiteral("PadroesBoleto.PadroesBoletoEmail.SMTP.Servidor"), email.servidor);
    conta.define(QStringLiteral("PadroesBoleto.PadroesBoletoEmail.SMTP.Porta"), email.porta);
    conta.define(QStringLiteral("PadroesBoleto.PadroesBoletoEmail.SMTP.Usuario"), email.usuario);
    conta.define(QStringLiteral("PadroesBoleto.PadroesBoletoEmail.SMTP.Senha"), email.senha);
    conta.define(QStringLiteral("PadroesBoleto.PadroesBoletoEmail.URLImagensCodigoBarras"), email.urlImagens);
    conta.define(QStringLiteral("PadroesBoleto.PadroesBoletoEmail.URLLogotipo"), email.urlLogotipo);
    conta.define(QStringLiteral("PadroesBoleto.PadroesBoletoEmail.PadroesEmail.Assunto"),
                 QStringLiteral("Boleto de Cobrança"));
    conta.define(QStringLiteral("PadroesBoleto.PadroesBoletoEmail.PadroesEmail.EmailFrom.Endereco"),
                 texto(r, "EMAIL_FINANCEIRO"));
    conta.define(QStringLiteral("PadroesBoleto.PadroesBoletoEmail.PadroesEmail.EmailFrom.Nome"),
                 texto(r, "NOME_EMPRESA"));
    conta.define(QStringLiteral("PadroesBoleto.PadroesBoletoEmail.PadroesEmail.FormaEnvio"), 0);
    const QString imagens = pasta.endsWith(u'\\') ? pasta : pasta + u'\\';
    conta.define(QStringLiteral("PadroesBoleto.PadroesBoletoImpresso.CaminhoImagensCodigoBarras"), imagens);
    conta.define(QStringLiteral("PadroesBoleto.PadroesBoletoImpresso.ArquivoLogotipo"),
                 imagens + QStringLiteral("BannerCBX.gif"));
    conta.define(QStringLiteral("PadroesBoleto.PadroesBoletoImpresso.MargemSuperior"), 3);
}

void PreencherDocumentoCobreBemX(TF_eDocImpressaoBoleto& run, CobreBemXConta& conta) {
    const db::Query& r = run.Q_Impressao_Boleto_Laser;
    conta.limpaDocumentos();
    const QString html = HtmlBoletoBanco(valor(r, "CODIGO_BANCO"));
    if (!html.isEmpty()) {
        conta.define(QStringLiteral("PadroesBoleto.PadroesBoletoImpresso.LayoutBoleto"),
                     QStringLiteral("PadraoReciboPersonalizado"));
        conta.define(QStringLiteral("PadroesBoleto.PadroesBoletoImpresso.HTMLReciboPersonalizado"), html);
    } else {
        conta.define(QStringLiteral("PadroesBoleto.PadroesBoletoImpresso.LayoutBoleto"),
                     QStringLiteral("CarnetReciboTopo"));
    }
    CobreBemXDocumento& d = conta.adicionaDocumento();
    d.define(QStringLiteral("NumeroDocumento"), texto(r, "NUMERO_DOCUMENTO"));
    d.define(QStringLiteral("NomeSacado"), texto(r, "NOME_CLIENTE"));
    d.define(
        texto(r, "TIPO_INSCRICAO") == QLatin1String("F") ? QStringLiteral("CPFSacado") : QStringLiteral("CNPJSacado"),
        texto(r, "CNPJ_CLIENTE"));
    for (auto [propriedade, coluna] :
         {std::pair{"EnderecoSacado", "ENDERECO"}, std::pair{"BairroSacado", "BAIRRO"},
          std::pair{"CidadeSacado", "CIDADE"}, std::pair{"EstadoSacado", "UF"}, std::pair{"CepSacado", "CEP"}})
        d.define(QString::fromLatin1(propriedade), texto(r, coluna));
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    d.define(QStringLiteral("DataDocumento"), hoje);
    const db::Field& vencimento = r.fieldByName(QStringLiteral("DATA_VENCIMENTO"));
    if (!vencimento.isNull())
        d.define(QStringLiteral("DataVencimento"),
                 vencimento.asDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
    d.define(QStringLiteral("DataProcessamento"), hoje);
    d.define(QStringLiteral("ValorDocumento"), dinheiro(r, "VALOR"));
    d.define(run.Calculo_Mora == QLatin1String("METODO_C") ? QStringLiteral("PercentualJurosDiaAtraso")
                                                           : QStringLiteral("ValorJurosDiaAtraso"),
             dinheiro(r, "MORA_DIARIA"));
    d.define(run.Calculo_Multa == QLatin1String("METODO_A") ? QStringLiteral("PercentualMultaAtraso")
                                                            : QStringLiteral("valorMultaAtraso"),
             dinheiro(r, "MULTA"));
    const bool abatimento = run.Q_Parametros.active() && !run.Q_Parametros.isEmpty() &&
                            run.Q_Parametros.fieldByName("DESCONTO_ABATIMENTO_BOLETO").asInteger() == 1;
    d.define(QStringLiteral("ValorDesconto"), abatimento ? dinheiro(r, "DESCONTO_ABATIMENTO") : QStringLiteral("0"));
    d.define(QStringLiteral("PercentualJurosDiaAtraso"), QStringLiteral("0"));
    d.define(QStringLiteral("ValorOutrosAcrescimos"), QStringLiteral("0"));
    d.define(QStringLiteral("PadroesBoleto.Demonstrativo"), QString());
    // The observation of the title's own bank and account, not of whatever title printed before.
    const QVariant correspondente = valor(r, "BANCO_CORRESPONDENTE");
    run.Q_Observacao_Banco.open(
        QString::fromUtf8(kSqlObservacaoBanco),
        {{QStringLiteral("BANCO"), correspondente.isNull() ? valor(r, "CODIGO_BANCO") : correspondente},
         {QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), valor(r, "SEQ_CONTA_CORRENTE_DEFAULT")}});
    QString instrucoes;
    if (!run.Q_Observacao_Banco.isEmpty() && !run.Q_Observacao_Banco.fieldByName("OBSERVACAO_BOLETO").isNull())
        instrucoes = run.SubstituiVariaveisObservacao(texto(run.Q_Observacao_Banco, "OBSERVACAO_BOLETO"), 0, 0);
    run.Q_Observacao_Banco.close();
    d.define(QStringLiteral("PadroesBoleto.InstrucoesCaixa"), instrucoes);
    d.adicionaEmailSacado(texto(r, "NOME_CLIENTE"), QString());
    for (const char* p : {"ControleProcessamentoDocumento.Imprime", "ControleProcessamentoDocumento.EnviaEmail",
                          "ControleProcessamentoDocumento.GravaRemessa"})
        d.define(QString::fromLatin1(p), 0);
    const QString nosso = run.NumeroBoletoTitulo;
    d.define(QStringLiteral("NossoNumero"), nosso);
    if (!nosso.isEmpty() && nosso.size() < conta.valor(QStringLiteral("MascaraNossoNumero")).toString().size() + 1)
        d.define(QStringLiteral("CalculaDacNossoNumero"), true);
    bool numerico = false;
    const qint64 n = nosso.toLongLong(&numerico);
    if (nosso.isEmpty() || !numerico || n == 0)
        Para(QStringLiteral("Nosso Número em branco ou Inválido (") + nosso + u')');
}

} // namespace

void RegistraCobreBemX(FabricaCobreBemX f) { fabrica() = std::move(f); }

const FabricaCobreBemX& CobreBemXRegistrado() { return fabrica(); }

ConfiguracaoEmailCobreBemX ConfiguracaoEmailCobreBemX::daConfiguracao() {
    ConfiguracaoEmailCobreBemX c;
    core::UserSettings configuracao;
    if (!configuracao.openKey(QStringLiteral("Financeiro\\CobreBemX"), false)) return c;
    auto le = [&configuracao](const char* nome, QString& destino) {
        const QString v = configuracao.readString(QString::fromLatin1(nome));
        if (!v.isEmpty()) destino = v;
    };
    le("Servidor", c.servidor);
    le("Usuario", c.usuario);
    le("Senha", c.senha);
    le("URLImagens", c.urlImagens);
    le("URLLogotipo", c.urlLogotipo);
    bool ok = false;
    const int porta = configuracao.readString(QStringLiteral("Porta")).toInt(&ok);
    if (ok && porta > 0) c.porta = porta;
    return c;
}

QString HtmlBoletoBanco(const QVariant& banco) {
    return db::Query::scalar(QStringLiteral("SELECT B.HTML_BOLETO_COBREBEMX                                       "
                                            "  FROM ZELTA_FIN.BANCO B                                             "
                                            " WHERE B.CODIGO_BANCO = :BANCO                                       "
                                            "   AND B.HTML_BOLETO_COBREBEMX IS NOT NULL                           "),
                             {{QStringLiteral("BANCO"), banco}}, QString())
        .toString();
}

void ImprimirBoletoCobreBemX(TF_eDocImpressaoBoleto& run) {
    const FabricaCobreBemX& f = CobreBemXRegistrado();
    if (!f)
        Para(QStringLiteral("A impressão de boletos pelo componente CobreBemX não está disponível nesta instalação."));
    const std::unique_ptr<CobreBemXConta> conta = f();
    ConfigurarContaCobreBemX(run, *conta);
    PreencherDocumentoCobreBemX(run, *conta);
    conta->imprimeBoletosSemPreview();
}

} // namespace zelta
