// The incoming-invoice header's save rules, shared by both families.
#include "incoming/list/RegrasGravacaoNotaEntrada.h"

#include "frame/U_ZELTA.h"
#include "incoming/list/U_BuscaNFOrigem.h"
#include "incoming/list/U_Nota_Entrada_Consultas.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

#include <QRegularExpression>
#include <QWidget>

namespace zelta::notaentrada {

namespace {

constexpr std::nullopt_t segue = std::nullopt;

QString soDigitos(QString texto) { return texto.remove(QRegularExpression(QStringLiteral("[^0-9]"))); }

// The tax number a rural property's notes carry in their access key: the
// property's own CNPJ, else its breeder's (the CPF of one without a CNPJ),
// else its entity's; empty for a property without a known city and state.
QString DocumentoPropriedadeRural(const QVariant& propriedade) {
    db::Query q(DataBaseName());
    q.open(QString::fromUtf8(kSqlDocumentoPropriedadeRural), {{QStringLiteral("ID_PROPRIEDADE_RURAL"), propriedade}});
    if (q.isEmpty()) return QString();
    auto texto = [&q](const char* nome) { return soDigitos(q.fieldByName(nome).asString()); };
    if (!texto("CNPJ_PROPRIEDADE").isEmpty()) return texto("CNPJ_PROPRIEDADE");
    if (!q.fieldByName("ID_PECUARISTA").isNull()) {
        const QString pecuarista =
            q.fieldByName("POSSUI_CNPJ").asInteger() == 0 ? texto("CPF_CNPJ") : texto("CNPJ");
        if (!pecuarista.isEmpty()) return pecuarista;
    }
    return texto("CPF_CNPJ_ENTIDADE");
}

// One save of the header: the row, what the family knows, and the category
// that several rules read.
class Gravacao {
public:
    explicit Gravacao(ContextoGravacao& c)
        : c_(c), inserindo_(c.nota.state() == db::State::Insert), categoria_(DataBaseName()) {}

    Verificacoes lista();

private:
    db::Field& campo(const char* nome) const { return c_.nota.fieldByName(nome); }
    QString texto(const char* nome) const { return campo(nome).asString().trimmed(); }
    int cat(const char* nome) const { return int(categoria_.fieldByName(nome).asInteger()); }

    // Focuses a control of the detail window once the message is read, when
    // that window is shown and the control can take the focus.
    std::function<void()> foca(QWidget* controle) const {
        QWidget* janela = c_.janela;
        return [janela, controle] {
            if (janela && janela->isVisible() && controle && controle->isEnabled()) controle->setFocus();
        };
    }
    static ResultadoVerificacao recusa(const QString& texto, ui::MsgDlgType tipo = ui::mtError,
                                       std::function<void()> depois = {}) {
        return Recusa{texto, tipo, nullptr, {}, std::move(depois)};
    }
    static ResultadoVerificacao advertencia(const QString& texto) {
        return Recusa{texto, ui::mtWarning, nullptr, QStringLiteral(".:: Advertência ::."), {}};
    }
    // The clerk answered no: nothing more to tell.
    static ResultadoVerificacao desiste() { return Recusa{}; }
    ResultadoVerificacao recusaChave(const QString& texto, QWidget* controle) const {
        if (c_.antesDaRecusaChave) c_.antesDaRecusaChave();
        return recusa(texto, ui::mtWarning, foca(controle));
    }

public:
    // The checks, in the order of kRegras.
    ResultadoVerificacao importadaPelaApi();
    ResultadoVerificacao chaveRecusadaNaSefaz();
    ResultadoVerificacao serieProdutorRural();
    ResultadoVerificacao parteInformada();
    ResultadoVerificacao especieEmOutraCaixa();
    ResultadoVerificacao partesAtivas();
    ResultadoVerificacao modeloDocumento();
    ResultadoVerificacao categoriaEFornecedor();
    ResultadoVerificacao chaveDeAcesso();
    ResultadoVerificacao complementoDeSiMesma();
    ResultadoVerificacao ordensCompraPosteriores();
    ResultadoVerificacao origemDaDevolucao();
    ResultadoVerificacao recepcaoDasMercadorias();
    ResultadoVerificacao contaUnificada();
    ResultadoVerificacao origemDoComplemento();
    ResultadoVerificacao travaNumeracao();
    ResultadoVerificacao nfeCancelada();
    ResultadoVerificacao numeroProprio();
    ResultadoVerificacao ordensCompraAnimais();
    ResultadoVerificacao totalNaoNegativo();
    ResultadoVerificacao timbrado();
    ResultadoVerificacao contratoDespesa();
    ResultadoVerificacao categoriaDoUsuario();
    ResultadoVerificacao recepcaoFisica();
    ResultadoVerificacao municipiosDoFrete();

private:
    ContextoGravacao& c_;
    const bool inserindo_;
    db::Query categoria_;
    bool temCategoria_ = false;
    bool devolucao_ = false;
};

using Metodo = ResultadoVerificacao (Gravacao::*)();
const std::pair<const char*, Metodo> kRegras[] = {
    {"importadaPelaApi", &Gravacao::importadaPelaApi},
    {"chaveRecusadaNaSefaz", &Gravacao::chaveRecusadaNaSefaz},
    {"serieProdutorRural", &Gravacao::serieProdutorRural},
    {"parteInformada", &Gravacao::parteInformada},
    {"especieEmOutraCaixa", &Gravacao::especieEmOutraCaixa},
    {"partesAtivas", &Gravacao::partesAtivas},
    {"modeloDocumento", &Gravacao::modeloDocumento},
    {"categoriaEFornecedor", &Gravacao::categoriaEFornecedor},
    {"chaveDeAcesso", &Gravacao::chaveDeAcesso},
    {"complementoDeSiMesma", &Gravacao::complementoDeSiMesma},
    {"ordensCompraPosteriores", &Gravacao::ordensCompraPosteriores},
    {"origemDaDevolucao", &Gravacao::origemDaDevolucao},
    {"recepcaoDasMercadorias", &Gravacao::recepcaoDasMercadorias},
    {"contaUnificada", &Gravacao::contaUnificada},
    {"origemDoComplemento", &Gravacao::origemDoComplemento},
    {"travaNumeracao", &Gravacao::travaNumeracao},
    {"nfeCancelada", &Gravacao::nfeCancelada},
    {"numeroProprio", &Gravacao::numeroProprio},
    {"ordensCompraAnimais", &Gravacao::ordensCompraAnimais},
    {"totalNaoNegativo", &Gravacao::totalNaoNegativo},
    {"timbrado", &Gravacao::timbrado},
    {"contratoDespesa", &Gravacao::contratoDespesa},
    {"categoriaDoUsuario", &Gravacao::categoriaDoUsuario},
    {"recepcaoFisica", &Gravacao::recepcaoFisica},
    {"municipiosDoFrete", &Gravacao::municipiosDoFrete},
};

Verificacoes Gravacao::lista() {
    Verificacoes v;
    v.reserve(std::size(kRegras) + c_.proprias.size());
    for (const auto& [nome, metodo] : kRegras) {
        v.push_back({nome, [this, m = metodo] { return (this->*m)(); }});
        for (const auto& [depoisDe, propria] : c_.proprias)
            if (qstrcmp(depoisDe, nome) == 0) v.push_back(propria);
    }
    return v;
}

// Notes of the accounting API are kept elsewhere.
ResultadoVerificacao Gravacao::importadaPelaApi() {
    if (!c_.importadaApi) return segue;
    return recusa(
        QStringLiteral("Esse Documento foi importado pela API Contábil e não pode ser Reaberto! Para manutenção "
                       "utilizar o cadastro de Manutenção Nota Entrada! "));
}

// A key the tax authority does not hold as authorised: cancelled, denied, not
// found, or any other situation its store gives ("N" is unchecked or authorised).
ResultadoVerificacao Gravacao::chaveRecusadaNaSefaz() {
    const QString erro = c_.erroChaveSefaz.trimmed();
    if (erro.isEmpty() || erro == QLatin1String("N") || texto("CHAVE_ACESSO_NFE").isEmpty()) return segue;
    return recusa(QStringLiteral("Não é permitido gravar essa Nota com a Chave de acesso ") +
                  texto("CHAVE_ACESSO_NFE") + QStringLiteral(" pois ela se encontra com a situação ") +
                  c_.erroChaveSefaz + QStringLiteral(", na SEFAZ! Por favor,verifique! "));
}

// The series range of a rural producer's NF-e.
ResultadoVerificacao Gravacao::serieProdutorRural() {
    if (c_.produtorRural != 1 || texto("SERIE").isEmpty()) return segue;
    bool ok = false;
    const int serie = texto("SERIE").toInt(&ok);
    if (ok && serie >= 920 && serie <= 969) return segue;
    return recusa(
        QStringLiteral("Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)! Por favor, verifique "
                       "configuração nos Parametros Comerciais, aba Faturamento!"));
}

ResultadoVerificacao Gravacao::parteInformada() {
    if (!c_.faltaParte) return segue;
    return recusa(QStringLiteral("Informe o ") + c_.rotuloParte +
                  QStringLiteral(" para prosseguir com o cadastro da Nota de Entrada"));
}

// The same note of the same party stored twice is refused; with the species
// in another letter case only, it goes on if the clerk says so.
ResultadoVerificacao Gravacao::especieEmOutraCaixa() {
    const bool semFornecedor = campo("CODIGO_FORNECEDOR").isNull() || campo("CODIGO_FORNECEDOR").asFloat() == 0;
    db::Query iguais(c_.nota.databaseName());
    iguais.open(QString::fromUtf8(kSqlEspecieOutraCaixa),
                {{QStringLiteral("CODIGO_EMPRESA"), campo("CODIGO_EMPRESA").value()},
                 {QStringLiteral("TIPO"), semFornecedor ? QStringLiteral("c") : QStringLiteral("f")},
                 {QStringLiteral("PARTE"),
                  semFornecedor ? campo("CODIGO_CLIENTE").value() : campo("CODIGO_FORNECEDOR").value()},
                 {QStringLiteral("NOTA_ENTRADA"), campo("NOTA_ENTRADA").value()},
                 {QStringLiteral("SERIE"), campo("SERIE").asString()},
                 {QStringLiteral("ESPECIE"), campo("ESPECIE").asString().toUpper()},
                 {QStringLiteral("ESPECIE_DIGITADA"), campo("ESPECIE").asString()},
                 {QStringLiteral("ORIGEM"), campo("ORIGEM").asString()},
                 {QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), campo("SEQUENCIAL_NOTA_ENTRADA").value()},
                 {QStringLiteral("ID_PROPRIEDADE_RURAL"), campo("ID_PROPRIEDADE_RURAL").value()}});
    if (iguais.fieldByName("EXATAS").asInteger() > 0)
        return recusa(QStringLiteral("Já existe uma Nota Fiscal lançada para este ") +
                      (semFornecedor ? QStringLiteral("Cliente") : QStringLiteral("Fornecedor")) +
                      QStringLiteral(" com o mesmo Número, Série e Espécie! Por favor, verifique."));
    if (iguais.fieldByName("IGUAIS").asInteger() > 0 &&
        ui::Dialogs::messageDlg(
            QStringLiteral("Já existe uma Nota Fiscal lançada com os dados informados, divergindo apenas "
                           "caracteres em maiúsculo ou minúsculo no campo \"Espécie\".\nDeseja realmente "
                           "gravar essa Nota Fiscal?"),
            ui::mtConfirmation, ui::mbYesNo) != ui::mrYes)
        return desiste();
    return segue;
}

// The supplier, customer, carrier and requester must be active entities.
ResultadoVerificacao Gravacao::partesAtivas() {
    static const struct {
        const char* codigo;
        const char* nome;
        const char* tabela;
        const char* chave;
        const char* mensagem;
    } kPartes[] = {
        {"CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "ZELTA_MAT.FORNECEDOR", "CODIGO_FORNECEDOR",
         "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE", "ZELTA_FIN.CLIENTE", "CODIGO_CLIENTE",
         "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL", "ZELTA_VEN.TRANSPORTADORA", "CODIGO_TRANSPORTADORA",
         "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_FUNCIONARIO", "NOME", "ZELTA_RH.FUNCIONARIO", "CODIGO_FUNCIONARIO",
         "Atenção! Esse Solicitante encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
    };
    for (const auto& p : kPartes) {
        if (campo(p.codigo).isNull() || campo(p.codigo).asFloat() == 0 || texto(p.nome).isEmpty()) continue;
        const QVariant entidade = BuscaValor(QString::fromLatin1(p.tabela), QStringLiteral("ID_ENTIDADE"),
                                             QString::fromLatin1(p.chave), QString(), campo(p.codigo).value());
        if (!entidade.isNull() && EntidadeAtiva(entidade.toDouble()) == 0) return recusa(QString::fromUtf8(p.mensagem));
    }
    return segue;
}

ResultadoVerificacao Gravacao::modeloDocumento() {
    if (c_.fechada || !texto("CODIGO_MODELO_DOCUMENTO").isEmpty()) return segue;
    std::function<void()> mostra = c_.mostraPaginaModelo, focaModelo = foca(c_.focoModelo);
    return recusa(QStringLiteral("É necessário informar o Modelo do Documento na Aba Dados! "), ui::mtError,
                  [mostra, focaModelo] {
                      if (mostra) mostra();
                      focaModelo();
                  });
}

// The category, read once for the rules after it, and for purchases an active
// supplier, whose way of reckoning the rate difference the note takes.
ResultadoVerificacao Gravacao::categoriaEFornecedor() {
    categoria_.open(QString::fromUtf8(kSqlCategoriaGravacao),
                    {{QStringLiteral("CATEGORIA"), campo("SEQUENCIAL_CATEGORIA_ENTRADA").value()}});
    temCategoria_ = !categoria_.isEmpty();
    devolucao_ = temCategoria_ && cat("DEVOLUCAO") == 1;
    if (!temCategoria_) return segue;
    if (!devolucao_) {
        db::Query fornecedor(DataBaseName());
        fornecedor.open(QString::fromUtf8(kSqlFornecedorAtivo),
                        {{QStringLiteral("FORNECEDOR"), campo("CODIGO_FORNECEDOR").value()}});
        if (fornecedor.isEmpty())
            return recusa(QStringLiteral("Fornecedor inexistente ou inativo!"), ui::mtError, foca(c_.focoParte));
        const QString difal = fornecedor.fieldByName("FORMA_CALCULO_DIFAL").asString();
        if (!difal.isEmpty()) campo("FORMA_CALCULO_DIFAL").setAsString(difal);
    }
    if (!categoria_.fieldByName("ATIVA").isNull() && cat("ATIVA") == 0 && inserindo_)
        return recusa(QStringLiteral("Categoria informada não está ativa!"));
    return segue;
}

// An electronic document needs a valid access key, checked against the
// counterpart's number and the firm's own (either may issue it); any other
// model carries no key.
ResultadoVerificacao Gravacao::chaveDeAcesso() {
    if (!c_.documentoEletronico || !c_.documentoEletronico()) {
        if (!campo("CHAVE_ACESSO_NFE").isNull()) campo("CHAVE_ACESSO_NFE").clear();
        return segue;
    }
    const QString chave = texto("CHAVE_ACESSO_NFE");
    if (chave.isEmpty())
        return recusaChave(
            QStringLiteral("Para o Modelo de Documento Digitado é Obrigatório Informar a Chave de Acesso!"),
            c_.focoChave);
    bool serieNumerica = false;
    const int serie = texto("SERIE").toInt(&serieNumerica);
    if (!serieNumerica)
        return recusaChave(
            QStringLiteral("Para Documento Eletrônico é Permitido Apenas Série Numérica, Por Favor Verifique!"),
            c_.focoSerie);
    const QString uf = texto("UF_CLIENTE_FORNECEDOR");
    db::Query estado(DataBaseName());
    estado.open(QString::fromUtf8(kSqlOrgaoSefazDoEstado), {{QStringLiteral("UF"), uf}});
    if (estado.isEmpty())
        return recusaChave(
            QStringLiteral("Estado (") + uf +
                QStringLiteral(") Informado no Cadastro do fornecedor, Não Informado no Cadastro de Estado, Por Favor "
                               "Verifique o Cadastro!"),
            nullptr);
    const int orgao = int(estado.fieldByName("CODIGO_ORGAO_SEFAZ").asInteger());
    if (orgao == 0)
        return recusaChave(QStringLiteral("É Necessário informar o Código do Orgão Sefaz para o Estado ") + uf +
                               QStringLiteral(", Esse Código deve ser informado no Cadastro de estado!"),
                           nullptr);
    const QString documento =
        c_.documentoDaPropriedadeRural && !campo("ID_PROPRIEDADE_RURAL").isNull()
            ? DocumentoPropriedadeRural(campo("ID_PROPRIEDADE_RURAL").value())
            : soDigitos(campo("CODIGO_FORNECEDOR").isNull() ? texto("CGC_CLIENTE") : texto("CGC_FORNECEDOR"));
    const QString cnpjEmpresa = c_.empresa == 0
                                    ? QString()
                                    : soDigitos(db::Query::scalar(QString::fromUtf8(kSqlCnpjEmpresa),
                                                                  {{QStringLiteral("EMPRESA"), c_.empresa}}, QString())
                                                    .toString());
    const QString mensagem = ValidaChaveAcesso(chave, orgao, documento, campo("DATA_EMISSAO").asDateTime().date(),
                                               texto("CODIGO_MODELO_DOCUMENTO").toInt(), serie,
                                               campo("NOTA_ENTRADA").asInteger(), cnpjEmpresa);
    if (mensagem.isEmpty()) return segue;
    // A note generated from XML is refused as a typed one: its key does not agree with the header it would be
    // booked with.
    return recusaChave(mensagem, c_.focoChave);
}

ResultadoVerificacao Gravacao::complementoDeSiMesma() {
    if (campo("NOTA_COMPLEMENTO").isNull() ||
        campo("NOTA_COMPLEMENTO").asString() != campo("NOTA_ENTRADA").asString() ||
        campo("SERIE_COMPLEMENTO").asString() != campo("SERIE").asString())
        return segue;
    const QString texto = QStringLiteral("O N° da NF(") + campo("NOTA_ENTRADA").asString() + u'/' +
                          campo("SERIE").asString() + QStringLiteral(") não pode ser igual ao N° da NF Complementar(") +
                          campo("NOTA_COMPLEMENTO").asString() + u'/' + campo("SERIE_COMPLEMENTO").asString() + u')';
    if (c_.complementoDeSiRecusa) return advertencia(texto);
    MostraRecusa(*advertencia(texto));
    return segue;
}

ResultadoVerificacao Gravacao::ordensCompraPosteriores() {
    if (!c_.validarEmissaoCompra) return segue;
    const int depois = db::Query::scalar(QString::fromUtf8(kSqlOrdemCompraPosterior),
                                         {{QStringLiteral("NOTA"), campo("SEQUENCIAL_NOTA_ENTRADA").value()},
                                          {QStringLiteral("EMISSAO"), campo("DATA_EMISSAO").value()}},
                                         0)
                           .toInt();
    if (depois > 0)
        return recusa(QStringLiteral("ATENÇÃO: Há orden(s) de compra(s) com a emissão maior que a emissão da nota !"));
    return segue;
}

// A new return is printed by the firm or typed from the customer's paper.
ResultadoVerificacao Gravacao::origemDaDevolucao() {
    if (inserindo_ && devolucao_)
        campo("ORIGEM").setAsString(cat("IMPRIME_NOTA_DEVOLUCAO") == 1 ? QStringLiteral("D") : QStringLiteral("M"));
    return segue;
}

// The reception of the goods, looked up on the first note of a complement chain.
ResultadoVerificacao Gravacao::recepcaoDasMercadorias() {
    const bool pedeRecepcao = temCategoria_ && cat("SOLICITA_NUMERO_RECEPCAO") == 1;
    if (c_.fluxoEntrada == QLatin1String("EN") && temCategoria_ && !devolucao_) {
        TRetornoNFOrigem origem;
        origem.codigo_empresa = campo("CODIGO_EMPRESA").value();
        origem.sequencial_nota_entrada = campo("SEQUENCIAL_NOTA_ENTRADA").value();
        origem.Nota_Entrada = campo("NOTA_ENTRADA").value();
        origem.Serie = campo("SERIE").asString();
        origem.Nota_Complemento = campo("NOTA_COMPLEMENTO").value();
        origem.Serie_Complemento = campo("SERIE_COMPLEMENTO").asString();
        origem.devolucao = 0;
        origem.cod_cli_for = campo("CODIGO_FORNECEDOR").value();
        if (cat("NOTA_COMPLEMENTO") == 1) origem = BuscaNFOrigem(origem);
        const int recepcoes = db::Query::scalar(QString::fromUtf8(kSqlRecepcaoOrigem),
                                                {{QStringLiteral("NOTA"), origem.Nota_Entrada},
                                                 {QStringLiteral("SERIE"), origem.Serie},
                                                 {QStringLiteral("FORNECEDOR"), origem.cod_cli_for}},
                                                0)
                                  .toInt();
        if (categoria_.fieldByName("ATUALIZA_ESTOQUE_ENTRADA").asString() == QLatin1String("S")) {
            if (recepcoes > 0 && pedeRecepcao && campo("ID_RECEPCAO_PRODUTO").isNull())
                return recusa(
                    QStringLiteral("Não existe recepção para esta nota. É necessário recepcionar a mercadoria."));
        } else if (recepcoes > 0) {
            return recusa(QStringLiteral(
                "A categoria usada é do tipo \"não atualiza estoque entrada\", porém existe recepção para "
                "esta nota.\nNão é possível gravar a nota."));
        }
    }
    if (pedeRecepcao && campo("ID_RECEPCAO_PRODUTO").isNull())
        return recusa(
            QStringLiteral("A categoria usada esta marcada que Solicita Recepção , porém não existe recepção para esta "
                           "nota.\nInforme uma Recepção!"));
    return segue;
}

// Unified chart of accounts: the cost object must be one the commitment's
// ledger account allows (and is dropped where the account takes none), and
// the commitment a ledger account of the company or of its head company that
// takes values.
ResultadoVerificacao Gravacao::contaUnificada() {
    if (!c_.contaContabil) return segue;
    db::Query& conta = c_.contaContabil();
    const bool lida = !c_.contaAusenteMantemObjeto || !conta.isEmpty();
    if (lida && conta.fieldByName("POSSUI_OBJETO_CUSTO").asInteger() >= 1 &&
        c_.objetoCustoPermitido(conta) == 0)
        return recusa(
            QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "));
    if (lida && conta.fieldByName("POSSUI_CENTRO_CUSTO").asInteger() == 0 &&
        !campo("CODIGO_OBJETO_CUSTO").isNull())
        campo("CODIGO_OBJETO_CUSTO").clear();
    if (campo("CODIGO_EMPENHO").isNull() || c_.empenhoValido() > 0) return segue;
    return recusa(
        QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! "
                       "É necessário configurá-la no cadastro de Plano de Contas! "));
}

// The origin of a return complement, checked when the note is closed now.
ResultadoVerificacao Gravacao::origemDoComplemento() {
    if (!temCategoria_ || cat("NOTA_COMPLEMENTO") != 1 || !devolucao_) return segue;
    if (!c_.origemComplementoRecusa && campo("NOTA_COMPLEMENTO").isNull()) return segue;
    const QVariant origem = db::Query::scalar(QString::fromUtf8(kSqlOrigemComplemento),
                                              {{QStringLiteral("NOTA"), campo("NOTA_COMPLEMENTO").value()},
                                               {QStringLiteral("SERIE"), campo("SERIE_COMPLEMENTO").asString()},
                                               {QStringLiteral("CLIENTE"), campo("CODIGO_CLIENTE").value()}});
    const bool fechandoAgora =
        campo("SITUACAO").asString() == QLatin1String("F") &&
        ((c_.origemComplementoRecusa && inserindo_) || campo("SITUACAO").oldValue().toString() != QLatin1String("F"));
    if (!origem.isNull() || !fechandoAgora) return segue;
    const QString aviso =
        QStringLiteral("A categoria Informada (") + texto("NOME_CATEGORIA") +
        QStringLiteral(") é do tipo \"Nota de Complemento\" e necessita da NF de Origem. \nA NF informada (") +
        campo("NOTA_COMPLEMENTO").asString() + u'-' + campo("SERIE_COMPLEMENTO").asString() +
        QStringLiteral(") não existe.");
    if (c_.origemComplementoRecusa) return advertencia(aviso);
    MostraRecusa(*advertencia(aviso));
    return segue;
}

// Own-issued returns take their numbers one at a time, until the save ends.
ResultadoVerificacao Gravacao::travaNumeracao() {
    if (c_.utilizaNfe == 1 && c_.tipoAmbiente == 1 && inserindo_ && campo("ORIGEM").asString() == QLatin1String("D")) {
        db::Query trava(DataBaseName());
        trava.sql().setText(QString::fromUtf8(kSqlTravaNumeracao));
        trava.execSql();
    }
    return segue;
}

// A cancelled NF-e cancels the note.
ResultadoVerificacao Gravacao::nfeCancelada() {
    if (c_.situacaoNfe && c_.situacaoNfe(campo("SEQUENCIAL_NOTA_ENTRADA").asFloat()) == QLatin1String("C") &&
        campo("SITUACAO").asString() != QLatin1String("C"))
        campo("SITUACAO").setAsString(QStringLiteral("C"));
    return segue;
}

// A note the firm prints takes the next number of its kind.
ResultadoVerificacao Gravacao::numeroProprio() {
    if (inserindo_ && campo("IMPRIME_NOTA").asInteger() == 1 && c_.proximoNumero) {
        const QString tipo = devolucao_              ? QStringLiteral("DS")
                             : c_.produtorRural == 1 ? QStringLiteral("NEP")
                                                     : QStringLiteral("NE");
        campo("NOTA_ENTRADA").setValue(c_.proximoNumero(campo("CODIGO_EMPRESA").value(), tipo));
    }
    return segue;
}

ResultadoVerificacao Gravacao::ordensCompraAnimais() {
    if (!temCategoria_ || cat("EXIGE_ORDEM_COMPRA_ANIMAIS") != 1 || !c_.validaOrdemCompraAnimais) return segue;
    if (c_.faltamOrdensAnimais && !c_.faltamOrdensAnimais()) return segue;
    return recusa(
        QStringLiteral("A Categoria informada exige que seja informada ao menos uma ordem de compra de animais!!"));
}

ResultadoVerificacao Gravacao::totalNaoNegativo() {
    if (campo("VALOR_TOTAL").asDecimal() >= 0) return segue;
    return recusa(QStringLiteral(
                      "O valor total não pode ser negativo! Por favor, verifique se já foi informado o valor total dos "
                      "Produtos ou dos Serviços ou se o valor do desconto não está deixando o total da nota com valor "
                      "Negativo!"),
                  ui::mtWarning);
}

// The supplier's printed stamp (companies of country 5860): the registered
// stamp of that number with the earliest validity, for the supplier or for the
// supplier sharing its entity with the customer.
ResultadoVerificacao Gravacao::timbrado() {
    if (c_.abreConfiguracao && !c_.configuracao.active()) c_.configuracao.open();
    if (!c_.configuracao.active() ||
        c_.configuracao.fieldByName("CODIGO_PAIS_EMPRESA").asInteger() != 5860 ||
        texto("NUMERO_TIMBRADO").isEmpty())
        return segue;
    db::Query selos(DataBaseName(), QStringLiteral("Q_ControleTimbrado"));
    selos.open(QString::fromUtf8(kSqlControleTimbrado),
               {{QStringLiteral("NUMERO_TIMBRADO"), texto("NUMERO_TIMBRADO")},
                {QStringLiteral("CODIGO_FORNECEDOR"), campo("CODIGO_FORNECEDOR").value()},
                {QStringLiteral("CODIGO_CLIENTE"), campo("CODIGO_CLIENTE").value()}});
    if (selos.isEmpty())
        return recusa(QStringLiteral("Número Timbrado inválido ou não cadastrado! Por favor, verifique!"));
    campo("ID_CONTROLE_TIMBRADO").setValue(selos.fieldByName("ID_CONTROLE_TIMBRADO").value());
    campo("DATA_VALIDADE").setValue(selos.fieldByName("DATA_VALIDADE").value());
    return segue;
}

ResultadoVerificacao Gravacao::contratoDespesa() {
    if (c_.contratoDespesa == 1 && !campo("ID_CONTRATO").isNull() && !campo("VENCIMENTO_PARCELA").isNull() &&
        campo("VENCIMENTO_PARCELA").asDateTime() < campo("DATA_ENTRADA").asDateTime())
        return recusa(QStringLiteral(
            "Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do "
            "título do contrato!"));
    return segue;
}

// The category must be active and open to the user.
ResultadoVerificacao Gravacao::categoriaDoUsuario() {
    const bool permitida =
        temCategoria_ && cat("ATIVA") == 1 &&
        (cat("UTILIZA_PERMISSAO_USUARIO") != 1 ||
         db::Query::scalar(QString::fromUtf8(kSqlCategoriaDoUsuario),
                           {{QStringLiteral("CATEGORIA"), campo("SEQUENCIAL_CATEGORIA_ENTRADA").value()}}, 0)
                 .toInt() > 0);
    if (permitida) return segue;
    return recusa(QStringLiteral("Usuário não possui permissão para a Categoria escolhida! Por favor, verifique!"));
}

// While the note is open, its entry date is the day its goods were physically received.
ResultadoVerificacao Gravacao::recepcaoFisica() {
    if (c_.fechada || !temCategoria_ || cat("POSSUI_RECEPCAO_FISICA") != 1) return segue;
    db::Query recepcao(DataBaseName(), QStringLiteral("Q_RecepcaoFisica"));
    recepcao.open(QString::fromUtf8(kSqlRecepcaoFisica),
                  {{QStringLiteral("NOTA"), campo("NOTA_ENTRADA").value()},
                   {QStringLiteral("SERIE"), campo("SERIE").asString()},
                   {QStringLiteral("EMPRESA"), campo("CODIGO_EMPRESA").value()},
                   {QStringLiteral("FORNECEDOR"), campo("CODIGO_FORNECEDOR").value()}});
    const QDate recebida =
        recepcao.isEmpty() ? QDate() : recepcao.fieldByName("DATA_RECEPCAO").asDateTime().date();
    if (!recebida.isValid() || campo("DATA_ENTRADA").asDateTime().date() == recebida) return segue;
    const QString qual = recepcao.fieldByName("ID_RECEPCAO_PRODUTO").asString() +
                         QStringLiteral(" feita na data: ") + recebida.toString(QStringLiteral("dd/MM/yyyy"));
    if (!campo("DATA_EMISSAO").isNull() && campo("DATA_EMISSAO").asDateTime().date() > recebida)
        return recusa(
            QStringLiteral(
                "Atenção! Existem problemas com a Data Emissão e Entrada da Nota. A Data Emissão da Nota está "
                "maior que a Data da Recepção Física das mercadorias! Recepção Física no. ") +
                qual + QStringLiteral("! Verifique!"),
            ui::mtWarning);
    if (ui::Dialogs::messageDlg(
            QStringLiteral("Atenção! A Data Entrada da Nota está diferente da Data da Recepção Física "
                           "das mercadorias! Recepção Física no. ") +
                qual + QStringLiteral("! Deseja atualizar a Data Entrada da Nota? (S/N)"),
            ui::mtInformation, ui::mbYesNo) != ui::mrYes)
        return desiste();
    campo("DATA_ENTRADA").setValue(QDateTime(recebida, QTime(0, 0)));
    return segue;
}

// While the note is open, freight documents name the towns of the transport.
ResultadoVerificacao Gravacao::municipiosDoFrete() {
    if (c_.fechada) return segue;
    const QString modelo = texto("CODIGO_MODELO_DOCUMENTO");
    const bool frete = modelo == QLatin1String("57") || modelo == QLatin1String("63") || modelo == QLatin1String("67");
    if (!frete || (!inserindo_ && campo("SITUACAO").oldValue().toString() == QLatin1String("F"))) return segue;
    if (campo("ORIGEM_FRETE").isNull())
        return recusa(
            QStringLiteral("Atenção! Para os Modelos Documento 57, 63 e 67 é obrigatório informar o campo Município "
                           "Origem. Por favor, verifique!"));
    if (campo("DESTINO_FRETE").isNull())
        return recusa(
            QStringLiteral("Atenção! Para os Modelos Documento 57, 63 e 67 é obrigatório informar o campo Município "
                           "Destino. Por favor, verifique!"));
    return segue;
}

} // namespace

std::optional<RecusaEncontrada> PrimeiraRecusaGravacao(ContextoGravacao& c) {
    Gravacao gravacao(c);
    return PrimeiraRecusa(gravacao.lista());
}

bool AplicaRegrasGravacao(ContextoGravacao& c) {
    const std::optional<RecusaEncontrada> achada = PrimeiraRecusaGravacao(c);
    if (achada) MostraRecusa(achada->recusa);
    return !achada;
}

void PreencheNotaNova(db::DataSet& nota, double empresaEscolhida) {
    auto campo = [&nota](const char* nome) -> db::Field& { return nota.fieldByName(nome); };
    campo("TIPO_FRETE").setAsString(QStringLiteral("C"));
    campo("SEQUENCIAL_NOTA_ENTRADA")
        .setValue(db::Query::scalar(QStringLiteral("SELECT ZELTA_MAT.SQ_NOTA_ENTRADA.NEXTVAL SEQUENCIAL FROM DUAL")));
    const double empresa = empresaEscolhida != 0 ? empresaEscolhida : EmpresaAtual();
    campo("CODIGO_EMPRESA").setAsFloat(empresa);
    db::Query dadosEmpresa(DataBaseName());
    dadosEmpresa.open(
        QStringLiteral("SELECT E.RAZAO_SOCIAL, E.UF, P.CODIGO_PAIS FROM ZELTA_FIS.EMPRESA E "
                       "LEFT JOIN ZELTA_FIS.PAIS P ON P.ID_PAIS = E.ID_PAIS WHERE E.CODIGO_EMPRESA = :EMPRESA"),
        {{QStringLiteral("EMPRESA"), empresa}});
    campo("RAZAO_SOCIAL_EMPRESA").setValue(dadosEmpresa.fieldByName("RAZAO_SOCIAL").value());
    campo("UF_EMPRESA").setValue(dadosEmpresa.fieldByName("UF").value());
    campo("CODIGO_PAIS").setValue(dadosEmpresa.fieldByName("CODIGO_PAIS").value());
    if (dadosEmpresa.fieldByName("CODIGO_PAIS").asInteger() == 598) campo("SERIE").setAsString(QStringLiteral("A"));
    campo("CONFERIDA").setAsString(QStringLiteral("N"));
    campo("DATA_ENTRADA").setAsDateTime(QDateTime(DataHoraServidor().date(), QTime(0, 0)));
    campo("SENHA").setAsFloat(ProximoValorSequence(QStringLiteral("Zelta_Mat.SQ_Senha_Nota")));
    for (const char* nome : {"TOTAL_PRODUTOS", "VALOR_SERVICO", "VALOR_TOTAL", "SUBSTITUICAO_ICMS", "FRETE",
                             "DESCONTOS", "DESPESAS_ACESSORIAS", "VALOR_IPI"})
        campo(nome).setAsDecimal(0);
    campo("SITUACAO").setAsString(QStringLiteral("A"));
    campo("DESCRICAO_SITUACAO").setAsString(QStringLiteral("ABERTA"));
    campo("ORIGEM").setAsString(QStringLiteral("M"));
    campo("TRANSFERENCIA").setAsInteger(0);
    campo("CODIGO_INDICE").setAsInteger(1);
    campo("IMPORTADA").setAsInteger(0);
    campo("TIPO_DOCUMENTOS_RELACIONADOS").setAsString(QStringLiteral("NE"));
    for (const char* nome : {"RATEIO_MANUAL", "VOUCHER", "VOUCHER_UTILIZADO"}) campo(nome).setAsInteger(0);
}

bool PossuiBoletimPedidoCartao(const QVariant& sequencialNotaEntrada) {
    return !db::Query::scalar(QStringLiteral(" select 1 bo_pedido_venda_cartao                                "
                                             "   from ZELTA_ven.boletim_ocorrencia_dev b, ZELTA_ven.pedido p, "
                                             "        ZELTA_fin.especie_cobranca ec "
                                             "  where b.sequencial_pedido = p.sequencial_pedido "
                                             "    and p.id_especie_cobranca = ec.id_especie_cobranca "
                                             "    and ec.tipo = 'CT' "
                                             "    and b.sequencial_nota_entrada = :sequencial_nota_entrada"),
                              {{QStringLiteral("sequencial_nota_entrada"), sequencialNotaEntrada}})
                .isNull();
}

void DepoisDeGravarNota(db::DataSet& nota, const std::function<void()>& travaCategoria,
                        const std::function<void()>& travaEmpresa) {
    if (travaCategoria && !nota.fieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").isNull()) travaCategoria();
    if (travaEmpresa && !nota.fieldByName("CODIGO_EMPRESA").isNull()) travaEmpresa();
    EncerraBoletimDevolucao(nota);
}

void EncerraBoletimDevolucao(db::DataSet& nota) {
    if (nota.fieldByName("DESCRICAO_SITUACAO").asString() != QLatin1String("FECHADA") ||
        nota.fieldByName("IMPRIME_NOTA").asInteger() != 0 || nota.fieldByName("ID_BOLETIM_OCORRENCIA_DEV").isNull())
        return;
    db::Query boletim(DataBaseName());
    boletim.sql().setText(
        QStringLiteral("UPDATE ZELTA_VEN.BOLETIM_OCORRENCIA_DEV SET SITUACAO = 'I' "
                       "WHERE ID_BOLETIM_OCORRENCIA_DEV = :ID"));
    boletim.paramByName(QStringLiteral("ID")).setValue(nota.fieldByName("ID_BOLETIM_OCORRENCIA_DEV").value());
    boletim.execSql();
}

} // namespace zelta::notaentrada
