#include "orders/RegrasLiberacaoPreco.h"

#include "platform/core/NumberFormat.h"
#include "platform/db/Query.h"

namespace zelta {

namespace {

const char* const kSqlFaixas = R"(SELECT /*PRG#295*/ L.PERCENTUAL_MINIMO, L.PERCENTUAL_MAXIMO, L.TIPO_FAIXA
  FROM ZELTA_VEN.FAIXA_LIBERACAO_PRECO L,
       ZELTA_VEN.FAIXA_LIBERACAO_PRECO_USER U
 WHERE L.ID_FAIXA_LIBERACAO_PRECO =  U.ID_FAIXA_LIBERACAO_PRECO
   AND TRIM(U.USUARIO)            =  TRIM(USER)
 ORDER BY PERCENTUAL_MINIMO)";

const char* const kSqlPermissao = R"(SELECT /*PRG#295*/ NVL(F.PERMITE_PREC_FORA_FX_LIBERACAO, 0) PERMITE_PREC_FORA_FX_LIBERACAO
  FROM ZELTA_RH.FUNCIONARIO F
 WHERE F.USERNAME = TRIM(USER))";

const char* const kPrefixoRecusa = "Usuário não tem permissão de liberação de preço de ";

} // namespace

core::Decimal DescontoValor(const core::Decimal& anterior, const core::Decimal& liberado) {
    return (anterior - liberado).rounded(2);
}

core::Decimal DescontoPercentual(const core::Decimal& anterior, const core::Decimal& liberado) {
    if (anterior.isZero()) return {};
    return ((anterior - liberado) * core::Decimal(100)).divided(anterior, 10).rounded(2);
}

AutorizacaoLiberacaoPreco AutorizaLiberacaoPreco(const core::Decimal& anterior, const core::Decimal& liberado,
                                                 const QList<FaixaLiberacaoPreco>& faixas, bool permissaoGeral) {
    AutorizacaoLiberacaoPreco r;
    if (!(anterior > liberado)) return r;
    const core::Decimal p = DescontoPercentual(anterior, liberado);
    const core::Decimal v = DescontoValor(anterior, liberado);
    if (faixas.isEmpty()) {
        r.resultado = permissaoGeral ? AutorizacaoLiberacaoPreco::ForaAlcada : AutorizacaoLiberacaoPreco::Recusada;
        if (!permissaoGeral) r.mensagem = QStringLiteral("Usuário não tem permissão para liberação de preço.");
        return r;
    }
    for (const FaixaLiberacaoPreco& f : faixas) {
        const core::Decimal& x = f.valor() ? v : p;
        if (f.minimo <= x && x <= f.maximo) {
            r.resultado = AutorizacaoLiberacaoPreco::Coberta;
            return r;
        }
    }
    if (permissaoGeral) {
        r.resultado = AutorizacaoLiberacaoPreco::ForaAlcada;
        return r;
    }
    r.resultado = AutorizacaoLiberacaoPreco::Recusada;
    r.mensagem = QString::fromUtf8(kPrefixoRecusa) +
                 (faixas.last().valor() ? core::formatFloat(QStringLiteral("R$ ##,###,##0.0000"), liberado)
                                        : core::formatFloat(QStringLiteral("0.##"), p) + QLatin1Char('%'));
    return r;
}

QList<FaixaLiberacaoPreco> FaixasLiberacaoDoUsuario(const QString& database) {
    db::Query q(database);
    q.sql().setText(QString::fromUtf8(kSqlFaixas));
    q.open();
    QList<FaixaLiberacaoPreco> faixas;
    for (; !q.eof(); q.next())
        faixas.append({core::Decimal::fromVariant(q.fieldByName("PERCENTUAL_MINIMO").value()),
                       core::Decimal::fromVariant(q.fieldByName("PERCENTUAL_MAXIMO").value()),
                       q.fieldByName("TIPO_FAIXA").asString()});
    return faixas;
}

bool PermiteLiberacaoForaDaFaixa(const QString& database) {
    return db::Query::scalar(QString::fromUtf8(kSqlPermissao), {}, 0, database).toInt() != 0;
}

AutorizacaoLiberacaoPreco AutorizaLiberacaoPrecoDoUsuario(const core::Decimal& anterior,
                                                          const core::Decimal& liberado, const QString& database) {
    if (!(anterior > liberado)) return {};
    const QList<FaixaLiberacaoPreco> faixas = FaixasLiberacaoDoUsuario(database);
    // The permission is read only when the bands do not settle it.
    AutorizacaoLiberacaoPreco r = AutorizaLiberacaoPreco(anterior, liberado, faixas, false);
    if (r.resultado == AutorizacaoLiberacaoPreco::Recusada && PermiteLiberacaoForaDaFaixa(database))
        r = AutorizaLiberacaoPreco(anterior, liberado, faixas, true);
    return r;
}

} // namespace zelta
