#include "edoc/ComponentesFiscais.h"

#include "platform/core/Exception.h"
#include "platform/core/IniFile.h"

#include <QFileInfo>

namespace zelta {

namespace {

// Reads a key into a text property only when the file has it.
void leTexto(const core::IniDocument& ini, const QString& secao, const QString& chave, QString& destino) {
    if (ini.valueExists(secao, chave)) destino = ini.readString(secao, chave);
}

// A time-out in whole positive seconds; the current value when the file has no such key.
int leTempoLimite(const core::IniDocument& ini, const QString& secao, const QString& chave, int atual,
                  const QString& arquivo) {
    if (!ini.valueExists(secao, chave)) return atual;
    const QString texto = ini.readString(secao, chave);
    bool ok = false;
    const int segundos = texto.trimmed().toInt(&ok);
    if (!ok || segundos <= 0)
        throw Exception(QStringLiteral("Configuração inválida em %1: [%2] %3=%4 (informe os segundos, maior que zero).")
                            .arg(arquivo, secao, chave, texto));
    return segundos;
}

} // namespace

void TspdComponenteFiscal::LoadConfig(const QString& arquivo) {
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile())
        throw Exception(QStringLiteral("Arquivo de configuração não encontrado: %1").arg(arquivo));
    const core::IniFile ini(arquivo, core::IniFile::Mode::Buffered);
    leDocumento(ini, arquivo);
    arquivoConfiguracao_ = arquivo;
}

void TspdComponenteFiscal::leDocumento(const core::IniDocument& ini, const QString& arquivo) {
    const QString secao = secaoDocumento();
    int ambiente = Ambiente;
    if (ini.valueExists(secao, QStringLiteral("Ambiente"))) {
        const QString texto = ini.readString(secao, QStringLiteral("Ambiente"));
        bool ok = false;
        ambiente = texto.toInt(&ok);
        if (!ok || (ambiente != AmbienteProducao && ambiente != AmbienteHomologacao))
            throw Exception(QStringLiteral("Configuração inválida em %1: [%2] Ambiente=%3 (use 1 para produção ou 2 para homologação).")
                                .arg(arquivo, secao, texto));
    }
    const int conexao = leTempoLimite(ini, secao, QStringLiteral("TempoLimiteConexao"), TempoLimiteConexao, arquivo);
    const int resposta = leTempoLimite(ini, secao, QStringLiteral("TempoLimiteResposta"), TempoLimiteResposta, arquivo);
    Ambiente = ambiente;
    TempoLimiteConexao = conexao;
    TempoLimiteResposta = resposta;
    leTexto(ini, secao, QStringLiteral("CNPJ"), CNPJ);
    leTexto(ini, secao, QStringLiteral("UF"), UF);
    leTexto(ini, secao, QStringLiteral("CaminhoCertificado"), CaminhoCertificado);
    leTexto(ini, secao, QStringLiteral("TipoCertificado"), TipoCertificado);
    leTexto(ini, secao, QStringLiteral("VersaoManual"), VersaoManual);
    leTexto(ini, secao, QStringLiteral("DiretorioEsquemas"), DiretorioEsquemas);
    leTexto(ini, secao, QStringLiteral("DiretorioTemplates"), DiretorioTemplates);
    leTexto(ini, secao, QStringLiteral("DiretorioLog"), DiretorioLog);
    leTexto(ini, secao, QStringLiteral("DiretorioXmlDestinatario"), DiretorioXmlDestinatario);
    leTexto(ini, secao, QStringLiteral("ArquivoServidoresHom"), ArquivoServidoresHom);
    leTexto(ini, secao, QStringLiteral("ArquivoServidoresProd"), ArquivoServidoresProd);
    leTexto(ini, secao, QStringLiteral("ArquivoCadeiaCertificados"), ArquivoCadeiaCertificados);
    leTexto(ini, secaoImpressao(), QStringLiteral("LogotipoEmitente"), impressaoSettings().LogotipoEmitente);
}

} // namespace zelta
