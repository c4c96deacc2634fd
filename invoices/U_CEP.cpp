#include "invoices/U_CEP.h"

#include "frame/U_ZELTA.h"
#include "platform/core/UserSettings.h"
#include "platform/db/Query.h"
#include "platform/net/SoapClient.h"

#include <QRegularExpression>

namespace zelta {

TF_CEP::TF_CEP(QWidget* owner) : ui::Form(owner) {
    setObjectName(QStringLiteral("F_CEP"));
    setCaption(QStringLiteral("Pesquisa CEP"));
    core::UserSettings configuracao;
    if (configuracao.openKey(QString::fromLatin1(kChaveServicoCep), false)) {
        EnderecoServico = configuracao.readString(QStringLiteral("Endereco"));
        HashAut = configuracao.readString(QStringLiteral("HashAut"));
        Info = configuracao.readString(QStringLiteral("Info"));
    }
}

void TF_CEP::Inicializa() { Dados = TDadosCEP{}; }

int TF_CEP::Consulta(const QString& pCEP) {
    static const QRegularExpression formato(QStringLiteral("^\\d{5}-\\d{3}$"));
    if (!formato.match(pCEP).hasMatch()) return -1;
    try {
        Inicializa();
        QString cep = pCEP;
        cep.remove(QLatin1Char('-'));
        if (EnderecoServico.trimmed().isEmpty())
            throw Exception(QStringLiteral("O endereço do serviço de CEP não está configurado."));
        net::soap::SoapClient servico(QStringLiteral("IKDXCep"));
        servico.setUrl(EnderecoServico.trimmed());
        const net::soap::SoapValue enderecos = servico.call(QStringLiteral("ConsultaCep"), {HashAut, cep, Info});
        if (!enderecos.isList() || enderecos.items().empty()) return -1;
        const net::soap::SoapObject& primeiro = enderecos.items().front().object();
        auto texto = [&](const char* campo) { return primeiro.value(QString::fromLatin1(campo)).toString(); };
        Dados.CodigoMunicipio = texto("cod_munic");
        Dados.CEP = texto("cep");
        Dados.Endereco = texto("endereco");
        Dados.UF = texto("uf");
        Dados.Municipio = texto("nome_munic");
        Dados.Bairro = texto("bairro");
        if (Dados.CEP.size() > 5) Dados.CEP.insert(5, QLatin1Char('-'));
        SincronizaTabelas();
        return 0;
    } catch (const std::exception&) {
        return 9;
    }
}

void TF_CEP::SincronizaTabelas() {
    const QVariant cidade = db::Query::scalar(
        QStringLiteral("SELECT ID_CIDADE FROM ZELTA_FIN.CIDADE WHERE UF = :UF AND DESCRICAO = :MUNICIPIO"),
        {{QStringLiteral("UF"), Dados.UF}, {QStringLiteral("MUNICIPIO"), Dados.Municipio}}, QVariant(), DataBaseName());
    if (cidade.isValid() && !cidade.isNull()) {
        Dados.IDCidade = cidade.toDouble();
    } else {
        bool numero = false;
        const qlonglong ibge = Dados.CodigoMunicipio.trimmed().toLongLong(&numero);
        if (!numero) throw Exception(QStringLiteral("Código de município inválido: ") + Dados.CodigoMunicipio);
        Dados.IDCidade = ProximoValorSequence(QStringLiteral("ZELTA_FIN.SQ_CIDADE"));
        db::Query insere(DataBaseName());
        insere.sql().setText(QStringLiteral("INSERT INTO ZELTA_FIN.CIDADE (ID_CIDADE, CODIGO_CIDADE, NOME, DESCRICAO, UF, "
                                            "CODIGO_MUNICIPIO_IBGE) VALUES (:ID, :ID, :MUNICIPIO, :MUNICIPIO, :UF, :IBGE)"));
        insere.paramByName(QStringLiteral("ID")).setValue(Dados.IDCidade);
        insere.paramByName(QStringLiteral("MUNICIPIO")).setValue(Dados.Municipio);
        insere.paramByName(QStringLiteral("UF")).setValue(Dados.UF);
        insere.paramByName(QStringLiteral("IBGE")).setValue(ibge);
        insere.execSql();
    }
    if (db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.CEP WHERE CEP = :CEP"), {{QStringLiteral("CEP"), Dados.CEP}},
                          0, DataBaseName())
            .toInt() == 0) {
        db::Query insere(DataBaseName());
        insere.sql().setText(QStringLiteral("INSERT INTO ZELTA_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE, BAIRRO) "
                                            "VALUES (:CEP, :LOGRADOURO, :CIDADE, :BAIRRO)"));
        insere.paramByName(QStringLiteral("CEP")).setValue(Dados.CEP);
        insere.paramByName(QStringLiteral("LOGRADOURO")).setValue(Dados.Endereco);
        insere.paramByName(QStringLiteral("CIDADE")).setValue(Dados.IDCidade);
        insere.paramByName(QStringLiteral("BAIRRO")).setValue(Dados.Bairro);
        insere.execSql();
    }
}

} // namespace zelta
