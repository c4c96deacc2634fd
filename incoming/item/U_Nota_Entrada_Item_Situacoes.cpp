#include "incoming/item/U_Nota_Entrada_Item_Situacoes.h"

#include "incoming/rules/U_Nota_Entrada_Detalhe_Item_Valores.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"

namespace zelta::item {

using core::Decimal;

ICampoImposto::~ICampoImposto() = default;
IMarcaLiberacao::~IMarcaLiberacao() = default;

namespace {

void erro(const QString& texto) { ui::Dialogs::messageDlg(texto, ui::mtError, ui::mbOK); }

// The box opens when `permite` holds (else it is unticked and closed); the
// value is typed only while the box is ticked and `permite` holds.
void configuraMarca(IMarcaLiberacao* marca, ICampoImposto& valor, bool permite) {
    if (!marca) return;
    if (!permite) marca->desmarca();
    marca->habilita(permite);
    valor.libera(permite && marca->marcada());
}

// A situation row: its taxation kind, and the other column the check reads.
struct TSituacao {
    bool existe = false;
    int tipo = 0;
    int outra = 0;
    QString operacao;
};

TSituacao leSituacao(const QString& sql, const QString& codigo, const QString& banco) {
    db::Query q(banco);
    q.open(sql, {{QStringLiteral("CODIGO"), codigo}});
    TSituacao s;
    if (q.isEmpty()) return s;
    s.existe = true;
    s.tipo = int(q.fields().value(0)->asInteger());
    s.outra = int(q.fields().value(1)->asInteger());
    if (q.fields().size() > 2) s.operacao = q.fields().value(2)->asString().trimmed();
    return s;
}

// Unknown or not of entries: the message and false.
bool situacaoDeEntrada(const TSituacao& s, const char* imposto) {
    const QString nome = QString::fromUtf8(imposto);
    if (!s.existe) {
        erro(QStringLiteral("Código Situação Tributária de %1 não cadastrado. Por Favor verifique!").arg(nome));
        return false;
    }
    if (s.operacao != QLatin1String("E")) {
        erro(QStringLiteral(
                 "Código Situação Tributária de %1 informado não é de operações de entrada. Por Favor verifique!")
                 .arg(nome));
        return false;
    }
    return true;
}

void fecha(ICampoImposto& aliquota, ICampoImposto& valor) {
    aliquota.habilita(false);
    aliquota.zera();
    valor.zera();
}

bool creditoCfop(QString& descricao, const QString& sql, const QVariant& cfop, const QVariant& codigo, const char* oque,
                 const QString& banco) {
    db::Query q(banco);
    q.open(sql, {{QStringLiteral("CFOP"), cfop}, {QStringLiteral("CODIGO"), codigo}});
    if (!q.isEmpty()) {
        descricao = q.fields().value(0)->asString();
        return true;
    }
    descricao.clear();
    erro(QStringLiteral("%1 não permitido para o CFOP %2! ")
             .arg(QString::fromUtf8(oque), QString::number(cfop.toLongLong())));
    return false;
}

} // namespace

bool HabilitarCampoPorMarcacao(ICampoImposto& valor, const IMarcaLiberacao* marca) {
    if (marca) valor.libera(marca->marcada());
    return true;
}

bool HabilitarCampoLiberado(ICampoImposto& base, ICampoImposto& aliquota, ICampoImposto& valor,
                            IMarcaLiberacao* marca) {
    configuraMarca(marca, valor, base.valor() > 0 && aliquota.valor() > 0);
    return true;
}

bool ValidarSituacaoTributariaICMSEntrada(const QString& codigo, bool mensagens, ICampoImposto& aliquota,
                                          ICampoImposto& valor, IMarcaLiberacao* marca, const TCategoriaIcms& categoria,
                                          const QString& banco) {
    bool numero = false;
    const qlonglong chaveCategoria = categoria.categoria.trimmed().toLongLong(&numero);
    const int ressarcimento =
        db::Query::scalar(
            QStringLiteral("SELECT /*PRG #1757*/ NVL(RESSARCIMENTO_ST, 0) FROM ZELTA_MAT.CATEGORIA_NOTA_ENTRADA "
                           "WHERE CODIGO_CATEGORIA = :CATEGORIA"),
            {{QStringLiteral("CATEGORIA"), numero ? chaveCategoria : 0}}, 0, banco)
            .toInt();
    const TSituacao s =
        leSituacao(QStringLiteral("SELECT /*PRG #1757*/ CODIGO_TIPO_TRIBUTACAO, NVL(DIFERIMENTO, 0) "
                                  "FROM ZELTA_FIS.SITUACAO_TRIBUTARIA WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO"),
                   codigo, banco);
    if (!s.existe) {
        erro(QStringLiteral("Código Situação Tributária de ICMS não cadastrado. Por Favor verifique!"));
        return false;
    }
    const bool tributada = s.tipo == 1;
    if (ressarcimento == 0 && tributada && mensagens) {
        if (aliquota.valor() <= 0)
            erro(QStringLiteral("A alíquota de ICMS deve ser maior que zero. Por favor verifique!"));
        else if (valor.valor() <= 0 && s.outra == 0)
            erro(QStringLiteral("O valor de ICMS deve ser maior que zero. Por favor verifique!"));
    }
    const bool marcada = categoria.transferencia == 1 || categoria.regimeEspecial == 1;
    const bool codigo090 = codigo.trimmed() == QLatin1String("090");
    const bool semMarca = categoria.transferencia == 0 && categoria.regimeEspecial == 0;
    if (!tributada && ((!mensagens && semMarca) || (marcada && !codigo090)))
        fecha(aliquota, valor);
    else
        aliquota.habilita(true);
    configuraMarca(marca, valor, tributada || (marcada && codigo090));
    return true;
}

bool ValidarSituacaoTributariaIPIEntrada(const QString& codigo, bool mensagens, ICampoImposto& aliquota,
                                         ICampoImposto& valor, IMarcaLiberacao* marca, const QString& banco) {
    const TSituacao s = leSituacao(
        QStringLiteral("SELECT /*PRG #1757*/ CODIGO_TIPO_TRIBUTACAO, NVL(TRIBUTADO_ALIQUOTA_ZERO, 0), "
                       "OPERACAO FROM ZELTA_FIS.SITUACAO_TRIBUTARIA_IPI WHERE CODIGO_SITUACAO_IPI = :CODIGO"),
        codigo, banco);
    if (!situacaoDeEntrada(s, "IPI")) return false;
    if (mensagens && s.tipo == 1 && s.outra == 0) {
        if (aliquota.valor() <= 0) {
            erro(QStringLiteral("A alíquota de IPI deve ser maior que zero. Por favor verifique!"));
            return false;
        }
        if (valor.valor() <= 0) {
            erro(QStringLiteral("O valor de IPI deve ser maior que zero. Por favor verifique!"));
            return false;
        }
    }
    if (mensagens || (s.tipo == 1 && s.outra != 1))
        aliquota.habilita(true);
    else
        fecha(aliquota, valor);
    configuraMarca(marca, valor, s.tipo == 1);
    return true;
}

bool ValidarSituacaoTributariaPisCofinsEntrada(const QString& codigo, bool mensagens, const TCamposPisCofins& c,
                                               const QString& banco) {
    const TSituacao s =
        leSituacao(QStringLiteral("SELECT /*PRG #1757*/ CODIGO_TIPO_TRIBUTACAO, NVL(TRIBUTADO_ALIQUOTA_ZERO, 0), "
                                  "OPERACAO FROM ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS "
                                  "WHERE CODIGO_SITUACAO_PIS_COFINS = :CODIGO"),
                   codigo, banco);
    if (!situacaoDeEntrada(s, "PIS/Cofins")) return false;
    const bool credita = s.tipo == 1 || s.tipo == 3;
    const auto marcas = [&] {
        configuraMarca(c.marcaPis, *c.valorPis, credita);
        configuraMarca(c.marcaCofins, *c.valorCofins, credita);
    };
    if (mensagens && s.tipo == 1 && s.outra == 0) {
        const char* falta = nullptr;
        if (c.aliquotaPis->valor() <= 0 || c.aliquotaCofins->valor() <= 0)
            falta = "A alíquota de PIS/Cofins deve ser maior que zero. Por favor verifique!";
        else if (c.valorPis->valor() <= 0 || c.valorCofins->valor() <= 0)
            falta = "O valor de PIS/Cofins deve ser maior que zero. Por favor verifique!";
        if (falta) {
            erro(QString::fromUtf8(falta));
            marcas();
            return false;
        }
    }
    bool ok = true;
    if (s.tipo == 2 || s.outra == 1) {
        for (ICampoImposto* e : {c.aliquotaPis, c.valorPis, c.aliquotaCofins, c.valorCofins}) {
            e->habilita(false);
            e->zera();
        }
    } else if (credita) {
        for (ICampoImposto* e : {c.aliquotaPis, c.valorPis, c.aliquotaCofins, c.valorCofins}) e->habilita(true);
    } else {
        ok = false;
    }
    marcas();
    return ok;
}

bool ValidarCFOPEntrada(const QVariant& cfop, const QString& banco) {
    db::Query q(banco);
    q.open(QStringLiteral(
               "SELECT /*PRG #1757*/ OPERACAO FROM ZELTA_MAT.NATUREZA_OPERACAO WHERE CODIGO_NATUREZA_OPERACAO = :CFOP"),
           {{QStringLiteral("CFOP"), cfop}});
    if (q.isEmpty()) {
        erro(QStringLiteral("É necessário informar um CFOP válido! Por favor verifique!"));
        return false;
    }
    if (q.fields().value(0)->asString().trimmed() != QLatin1String("E")) {
        erro(QStringLiteral("O CFOP informado não é de Entrada! Por favor, verifique! "));
        return false;
    }
    return true;
}

bool ValidarTipoCreditoCFOP(QString& descricao, const QVariant& cfop, const QVariant& tipoCredito,
                            const QString& banco) {
    return creditoCfop(descricao,
                       QStringLiteral("SELECT /*PRG #1757*/ T.DESCRICAO FROM ZELTA_FIS.TIPO_CREDITO_PIS_COFINS T, "
                                      "ZELTA_FIS.TIPO_CREDITO_CFOP C WHERE T.CODIGO_CREDITO = C.CODIGO_TIPO_CREDITO "
                                      "AND C.CODIGO_NATUREZA_OPERACAO = :CFOP AND T.CODIGO_CREDITO = :CODIGO"),
                       cfop, tipoCredito, "Tipo de Crédito", banco);
}

bool ValidarBaseCreditoCFOP(QString& descricao, const QVariant& cfop, const QVariant& baseCredito,
                            const QString& banco) {
    return creditoCfop(descricao,
                       QStringLiteral("SELECT /*PRG #1757*/ B.DESCRICAO FROM ZELTA_FIS.BASE_CREDITO_PIS_COFINS B, "
                                      "ZELTA_FIS.BASE_CREDITO_CFOP C WHERE B.CODIGO_CREDITO = C.CODIGO_BASE_CREDITO "
                                      "AND C.CODIGO_NATUREZA_OPERACAO = :CFOP AND B.CODIGO_CREDITO = :CODIGO"),
                       cfop, baseCredito, "Base de Crédito", banco);
}

bool ValidarPisCofinsPessoaFisica(const QString& codigo, const QVariant& fornecedor, const QString& banco) {
    db::Query q(banco);
    q.open(
        QStringLiteral("SELECT /*PRG #1757*/ E.TIPO_ENTIDADE, NVL(S.PERMITE_PESSOA_FISICA, 0) "
                       "FROM ZELTA_MAT.FORNECEDOR F, ZELTA_VEN.ENTIDADE E, ZELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S "
                       "WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR AND E.ID_ENTIDADE = F.ID_ENTIDADE "
                       "AND S.CODIGO_SITUACAO_PIS_COFINS = :CODIGO"),
        {{QStringLiteral("FORNECEDOR"), fornecedor}, {QStringLiteral("CODIGO"), codigo}});
    if (q.isEmpty() || q.fields().value(0)->asString().trimmed() != QLatin1String("F")) return true;
    if (q.fields().value(1)->asInteger() != 0) return true;
    ui::Dialogs::messageBox(
        QStringLiteral("Situação Tributária %1 de Pis/Cofins não permitida para pessoa física!\r"
                       "Verifique o parâmetro \"Permite Lançamento para Pessoa Fisica\" no cadastro "
                       "de Situação Tributária de Pis/Cofins.")
            .arg(codigo),
        QStringLiteral("..:: Atenção ::.."), ui::MB_OK | ui::MB_ICONWARNING);
    return false;
}

TIcmsReduzido CalcularIcmsComReducao(const Decimal& base, const Decimal& aliquota, const Decimal& reducao) {
    const Decimal reduzida = base - base * reducao / 100;
    const Decimal icms = reduzida * aliquota / 100;
    return {RedondaValores(icms, 2), RedondaValores(base * aliquota / 100 - icms, 2)};
}

} // namespace zelta::item
