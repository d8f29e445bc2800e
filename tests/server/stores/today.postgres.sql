--
-- PostgreSQL database dump
--


-- Dumped from database version 15.18 (Debian 15.18-0+deb12u1)
-- Dumped by pg_dump version 15.18 (Debian 15.18-0+deb12u1)

SET statement_timeout = 0;
SET lock_timeout = 0;
SET idle_in_transaction_session_timeout = 0;
SET client_encoding = 'UTF8';
SET standard_conforming_strings = on;
SELECT pg_catalog.set_config('search_path', '', false);
SET check_function_bodies = false;
SET xmloption = content;
SET client_min_messages = warning;
SET row_security = off;

--
-- Name: count_list_change(); Type: FUNCTION; Schema: public; Owner: -
--

CREATE FUNCTION public.count_list_change() RETURNS void
    LANGUAGE sql
    AS $$
    INSERT INTO list_change_counts (writer, count)
        VALUES (COALESCE(NULLIF(current_setting('zubrel.writer', true), ''), 'other'), 1)
        ON CONFLICT (writer) DO UPDATE SET count = list_change_counts.count + 1;
$$;


--
-- Name: players_level_change(); Type: FUNCTION; Schema: public; Owner: -
--

CREATE FUNCTION public.players_level_change() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
    IF floor(sqrt(greatest(OLD.xp, 0) / 10.0)) <> floor(sqrt(greatest(NEW.xp, 0) / 10.0)) THEN
        PERFORM count_list_change();
    END IF;
    RETURN NULL;
END $$;


--
-- Name: store_games(bigint[], bigint[], text[], integer[], text[], integer[], text[], integer[], bigint[], bigint[]); Type: FUNCTION; Schema: public; Owner: -
--

CREATE FUNCTION public.store_games(p_player bigint[], p_local bigint[], p_played text[], p_type integer[], p_sent text[], p_result integer[], p_cells text[], p_xp integer[], p_day bigint[], p_received bigint[], OUT o_game bigint, OUT o_created boolean, OUT o_player_xp bigint, OUT o_refused text) RETURNS SETOF record
    LANGUAGE plpgsql
    AS $$
DECLARE
    v_xp BIGINT;
    v_day BIGINT;
    v_before BIGINT;
    v_first BIGINT;
    v_second BIGINT;
    v_third BIGINT;
    v_month INTEGER;
    v_best INTEGER;
    v_stored BOOLEAN := false;
BEGIN
    -- The batch's players, in the order every writer of XP locks them: batches of several
    -- processes then run side by side and never wait for each other in a circle.
    PERFORM 1 FROM players WHERE id = ANY (p_player) ORDER BY id FOR NO KEY UPDATE;
    FOR i IN 1 .. coalesce(array_length(p_player, 1), 0) LOOP
        o_game := 0;
        o_created := false;
        o_player_xp := 0;
        o_refused := NULL;
        BEGIN
            SELECT xp INTO v_xp FROM players WHERE id = p_player[i];
            IF NOT FOUND THEN
                o_refused := 'game of an unknown player';
            ELSE
                o_player_xp := v_xp;
                -- The unique key stores a game once however many processes receive it at
                -- once; the check before it keeps a repeat from spending a number.
                o_game := NULL;
                INSERT INTO games (player_id, local_id, played, game_type, sent, result, cells,
                                   xp, xp_day, received_at)
                    SELECT p_player[i], p_local[i], p_played[i], p_type[i], p_sent[i],
                           p_result[i], p_cells[i], p_xp[i], p_day[i], p_received[i]
                    WHERE NOT EXISTS (SELECT 1 FROM games WHERE player_id = p_player[i]
                                      AND local_id = p_local[i] AND played = p_played[i])
                    ON CONFLICT (player_id, local_id, played) DO NOTHING
                    RETURNING id INTO o_game;
                IF o_game IS NULL THEN
                    SELECT id INTO o_game FROM games WHERE player_id = p_player[i]
                        AND local_id = p_local[i] AND played = p_played[i];
                    IF NOT FOUND THEN
                        o_game := 0;
                        o_refused := 'a repeated game is not stored';
                    END IF;
                ELSE
                    o_created := true;
                    v_stored := true;
                    -- Of a day and type the three best games count: a better one takes its
                    -- place among them and the weakest drops out.
                    SELECT d.xp, d.first_xp, d.second_xp, d.third_xp
                        INTO v_before, v_first, v_second, v_third FROM daily_xp d
                        WHERE d.player_id = p_player[i] AND d.xp_day = p_day[i]
                        AND d.game_type = p_type[i];
                    IF NOT FOUND THEN
                        v_before := 0;
                        v_first := 0;
                        v_second := 0;
                        v_third := 0;
                    END IF;
                    IF p_xp[i] > v_third THEN
                        IF p_xp[i] > v_first THEN
                            v_third := v_second;
                            v_second := v_first;
                            v_first := p_xp[i];
                        ELSIF p_xp[i] > v_second THEN
                            v_third := v_second;
                            v_second := p_xp[i];
                        ELSE
                            v_third := p_xp[i];
                        END IF;
                        v_day := v_first + v_second + v_third;
                        INSERT INTO daily_xp (player_id, xp_day, game_type, xp, first_xp,
                                              second_xp, third_xp)
                            VALUES (p_player[i], p_day[i], p_type[i], v_day, v_first, v_second,
                                    v_third)
                            ON CONFLICT (player_id, xp_day, game_type)
                            DO UPDATE SET xp = excluded.xp, first_xp = excluded.first_xp,
                                second_xp = excluded.second_xp, third_xp = excluded.third_xp;
                        IF v_day <> v_before THEN
                            UPDATE players SET xp = xp + (v_day - v_before) WHERE id = p_player[i];
                            o_player_xp := o_player_xp + v_day - v_before;
                        END IF;
                    END IF;
                    -- The player's best of the month, and how many players hold each best.
                    v_month := substr(p_played[i], 1, 4)::INTEGER * 12
                               + substr(p_played[i], 6, 2)::INTEGER - 1;
                    SELECT b.result INTO v_best FROM month_bests b WHERE b.game_type = p_type[i]
                        AND b.player_id = p_player[i] AND b.month = v_month;
                    IF NOT FOUND THEN
                        v_best := NULL;
                    END IF;
                    IF v_best IS NULL OR p_result[i] > v_best THEN
                        INSERT INTO month_bests (game_type, player_id, month, result)
                            VALUES (p_type[i], p_player[i], v_month, p_result[i])
                            ON CONFLICT (game_type, player_id, month)
                            DO UPDATE SET result = excluded.result;
                        IF v_best IS NOT NULL THEN
                            UPDATE month_results SET players = players - 1
                                WHERE game_type = p_type[i] AND month = v_month
                                AND result = v_best;
                            DELETE FROM month_results WHERE game_type = p_type[i]
                                AND month = v_month AND result = v_best AND players = 0;
                        END IF;
                        INSERT INTO month_results (game_type, month, result, players)
                            VALUES (p_type[i], v_month, p_result[i], 1)
                            ON CONFLICT (game_type, month, result)
                            DO UPDATE SET players = month_results.players + 1;
                    END IF;
                END IF;
            END IF;
        EXCEPTION WHEN others THEN
            o_game := 0;
            o_created := false;
            o_refused := SQLERRM;
        END;
        RETURN NEXT;
    END LOOP;
    -- Other processes learn from the count that their cached lists may be out of date.
    IF v_stored THEN
        PERFORM count_list_change();
    END IF;
END $$;


SET default_tablespace = '';

SET default_table_access_method = heap;

--
-- Name: award_state; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.award_state (
    key text NOT NULL,
    value bigint NOT NULL
);


--
-- Name: daily_xp; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.daily_xp (
    player_id bigint NOT NULL,
    xp_day bigint NOT NULL,
    game_type integer NOT NULL,
    xp bigint NOT NULL,
    first_xp bigint DEFAULT 0 NOT NULL,
    second_xp bigint DEFAULT 0 NOT NULL,
    third_xp bigint DEFAULT 0 NOT NULL
);


--
-- Name: games; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.games (
    id bigint NOT NULL,
    player_id bigint NOT NULL,
    local_id bigint NOT NULL,
    played text NOT NULL COLLATE pg_catalog."C",
    game_type integer NOT NULL,
    sent text NOT NULL COLLATE pg_catalog."C",
    result integer NOT NULL,
    cells text NOT NULL,
    xp integer NOT NULL,
    xp_day bigint NOT NULL,
    received_at bigint DEFAULT 0 NOT NULL
);


--
-- Name: games_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.games ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.games_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: known_devices; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.known_devices (
    player_id bigint NOT NULL,
    device text NOT NULL,
    seen_at bigint NOT NULL
);


--
-- Name: list_change_counts; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.list_change_counts (
    writer text NOT NULL,
    count bigint NOT NULL
);


--
-- Name: month_bests; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.month_bests (
    game_type integer NOT NULL,
    player_id bigint NOT NULL,
    month integer NOT NULL,
    result integer NOT NULL
);


--
-- Name: month_results; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.month_results (
    game_type integer NOT NULL,
    month integer NOT NULL,
    result integer NOT NULL,
    players bigint NOT NULL
);


--
-- Name: monthly_awards; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.monthly_awards (
    game_type integer NOT NULL,
    month bigint NOT NULL
);


--
-- Name: news; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.news (
    id bigint NOT NULL,
    status integer NOT NULL,
    year integer NOT NULL,
    month integer NOT NULL,
    day integer NOT NULL,
    title_en text NOT NULL,
    title_sl text NOT NULL
);


--
-- Name: news_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.news ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.news_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: news_lines; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.news_lines (
    news_id bigint NOT NULL,
    line integer NOT NULL,
    pos_y integer NOT NULL,
    text_en text NOT NULL,
    text_sl text NOT NULL
);


--
-- Name: news_version; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.news_version (
    id integer NOT NULL,
    version bigint NOT NULL,
    CONSTRAINT news_version_id_check CHECK ((id = 1))
);


--
-- Name: player_stars; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.player_stars (
    player_id bigint NOT NULL,
    game_type integer NOT NULL,
    stars_cents bigint NOT NULL,
    last_place integer NOT NULL,
    last_result integer NOT NULL
);


--
-- Name: players; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.players (
    id bigint NOT NULL,
    name text NOT NULL,
    name_key text,
    password_hash text NOT NULL,
    email text DEFAULT ''::text NOT NULL,
    created text NOT NULL,
    registered_at bigint NOT NULL,
    one_time_hash text DEFAULT ''::text NOT NULL,
    one_time_expires bigint DEFAULT 0 NOT NULL,
    last_mail_at bigint DEFAULT 0 NOT NULL,
    xp bigint DEFAULT 0 NOT NULL
);


--
-- Name: players_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.players ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.players_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: proof_failures; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.proof_failures (
    subject text NOT NULL,
    failures bigint NOT NULL,
    last_at bigint NOT NULL,
    blocked_until bigint NOT NULL
);


--
-- Name: rate_slots; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.rate_slots (
    subject text NOT NULL,
    next_at bigint NOT NULL
);


--
-- Name: schema_version; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.schema_version (
    version integer NOT NULL
);


--
-- Name: tournament_games; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.tournament_games (
    id bigint NOT NULL,
    tournament_id bigint NOT NULL,
    player_id bigint NOT NULL,
    started_at bigint NOT NULL,
    game_id bigint,
    linked_at bigint DEFAULT 0 NOT NULL
);


--
-- Name: tournament_players; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.tournament_players (
    id bigint NOT NULL,
    tournament_id bigint NOT NULL,
    player_id bigint NOT NULL,
    status integer NOT NULL,
    games_left integer NOT NULL
);


--
-- Name: tournament_players_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.tournament_players ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.tournament_players_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Name: tournament_results; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.tournament_results (
    tournament_id bigint NOT NULL,
    player_id bigint NOT NULL,
    place integer NOT NULL,
    result integer NOT NULL,
    stars_cents bigint NOT NULL,
    xp integer NOT NULL
);


--
-- Name: tournaments; Type: TABLE; Schema: public; Owner: -
--

CREATE TABLE public.tournaments (
    id bigint NOT NULL,
    name text NOT NULL,
    game_type integer NOT NULL,
    active_from bigint NOT NULL,
    active_to bigint NOT NULL,
    begin_at bigint NOT NULL,
    end_at bigint NOT NULL,
    max_games integer NOT NULL,
    value integer NOT NULL,
    cancelled integer DEFAULT 0 NOT NULL,
    settled integer DEFAULT 0 NOT NULL
);


--
-- Name: tournaments_id_seq; Type: SEQUENCE; Schema: public; Owner: -
--

ALTER TABLE public.tournaments ALTER COLUMN id ADD GENERATED BY DEFAULT AS IDENTITY (
    SEQUENCE NAME public.tournaments_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1
);


--
-- Data for Name: award_state; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: daily_xp; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.daily_xp VALUES (3, 753997, 4, 8, 8, 0, 0);
INSERT INTO public.daily_xp VALUES (4, 753589, 4, 32, 32, 0, 0);
INSERT INTO public.daily_xp VALUES (2, 753947, 4, 8, 8, 0, 0);
INSERT INTO public.daily_xp VALUES (4, 753782, 1, 1, 1, 0, 0);
INSERT INTO public.daily_xp VALUES (2, 754027, 4, 16, 16, 0, 0);
INSERT INTO public.daily_xp VALUES (5, 753631, 1, 2, 2, 0, 0);
INSERT INTO public.daily_xp VALUES (4, 753468, 4, 8, 8, 0, 0);
INSERT INTO public.daily_xp VALUES (5, 754045, 4, 8, 8, 0, 0);
INSERT INTO public.daily_xp VALUES (5, 753965, 4, 16, 16, 0, 0);
INSERT INTO public.daily_xp VALUES (4, 753644, 4, 8, 8, 0, 0);
INSERT INTO public.daily_xp VALUES (3, 754001, 4, 4, 4, 0, 0);
INSERT INTO public.daily_xp VALUES (3, 753974, 4, 16, 16, 0, 0);
INSERT INTO public.daily_xp VALUES (5, 753501, 4, 32, 32, 0, 0);
INSERT INTO public.daily_xp VALUES (3, 753430, 1, 2, 2, 0, 0);
INSERT INTO public.daily_xp VALUES (5, 753990, 4, 16, 16, 0, 0);
INSERT INTO public.daily_xp VALUES (5, 753416, 1, 8, 8, 0, 0);
INSERT INTO public.daily_xp VALUES (2, 753882, 4, 4, 4, 0, 0);
INSERT INTO public.daily_xp VALUES (2, 753741, 4, 16, 16, 0, 0);
INSERT INTO public.daily_xp VALUES (5, 753807, 4, 4, 4, 0, 0);
INSERT INTO public.daily_xp VALUES (5, 753421, 4, 4, 4, 0, 0);
INSERT INTO public.daily_xp VALUES (4, 753409, 4, 4, 4, 0, 0);
INSERT INTO public.daily_xp VALUES (5, 754061, 1, 2, 2, 0, 0);
INSERT INTO public.daily_xp VALUES (3, 753833, 4, 16, 16, 0, 0);
INSERT INTO public.daily_xp VALUES (4, 753508, 4, 4, 4, 0, 0);
INSERT INTO public.daily_xp VALUES (3, 753696, 4, 16, 16, 0, 0);
INSERT INTO public.daily_xp VALUES (2, 753541, 4, 4, 4, 0, 0);
INSERT INTO public.daily_xp VALUES (3, 753798, 4, 16, 16, 0, 0);
INSERT INTO public.daily_xp VALUES (4, 753519, 4, 4, 4, 0, 0);
INSERT INTO public.daily_xp VALUES (2, 753859, 1, 2, 2, 0, 0);
INSERT INTO public.daily_xp VALUES (4, 754020, 4, 4, 4, 0, 0);
INSERT INTO public.daily_xp VALUES (3, 753419, 1, 1, 1, 0, 0);
INSERT INTO public.daily_xp VALUES (4, 753477, 4, 32, 32, 0, 0);
INSERT INTO public.daily_xp VALUES (4, 753523, 1, 8, 8, 0, 0);
INSERT INTO public.daily_xp VALUES (4, 754016, 4, 8, 8, 0, 0);
INSERT INTO public.daily_xp VALUES (3, 753722, 4, 16, 16, 0, 0);
INSERT INTO public.daily_xp VALUES (5, 753363, 4, 4, 4, 0, 0);
INSERT INTO public.daily_xp VALUES (4, 753775, 4, 8, 8, 0, 0);
INSERT INTO public.daily_xp VALUES (5, 753518, 4, 4, 4, 0, 0);
INSERT INTO public.daily_xp VALUES (3, 753730, 4, 16, 16, 0, 0);
INSERT INTO public.daily_xp VALUES (2, 753780, 4, 32, 32, 0, 0);
INSERT INTO public.daily_xp VALUES (3, 753503, 4, 4, 4, 0, 0);
INSERT INTO public.daily_xp VALUES (5, 753787, 1, 8, 8, 0, 0);
INSERT INTO public.daily_xp VALUES (4, 753813, 4, 16, 16, 0, 0);
INSERT INTO public.daily_xp VALUES (2, 753698, 1, 2, 2, 0, 0);
INSERT INTO public.daily_xp VALUES (3, 753359, 1, 2, 2, 0, 0);
INSERT INTO public.daily_xp VALUES (2, 753344, 1, 8, 8, 0, 0);
INSERT INTO public.daily_xp VALUES (5, 753990, 1, 2, 2, 0, 0);
INSERT INTO public.daily_xp VALUES (5, 753909, 4, 4, 4, 0, 0);
INSERT INTO public.daily_xp VALUES (2, 753405, 1, 8, 8, 0, 0);


--
-- Data for Name: games; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.games VALUES (1, 3, 1, '2026-11-15 20:05:08', 4, '2026-11-15 20:05:08', 1112, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 8, 753997, 1798952666);
INSERT INTO public.games VALUES (2, 4, 2, '2025-10-10 04:22:56', 4, '2025-10-10 04:22:56', 1382, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 32, 753589, 1798952666);
INSERT INTO public.games VALUES (3, 2, 3, '2026-09-27 07:01:59', 4, '2026-09-27 07:01:59', 1131, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 8, 753947, 1798952666);
INSERT INTO public.games VALUES (4, 4, 4, '2026-04-17 19:02:13', 1, '2026-04-17 19:02:13', 253, '-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301', 1, 753782, 1798952666);
INSERT INTO public.games VALUES (5, 2, 5, '2026-12-14 09:58:12', 4, '2026-12-14 09:58:12', 1244, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 16, 754027, 1798952666);
INSERT INTO public.games VALUES (6, 5, 6, '2025-11-21 17:27:36', 1, '2025-11-21 17:27:36', 291, '-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301', 2, 753631, 1798952666);
INSERT INTO public.games VALUES (7, 4, 7, '2025-06-13 23:46:03', 4, '2025-06-13 23:46:03', 1106, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 8, 753468, 1798952666);
INSERT INTO public.games VALUES (8, 5, 8, '2025-11-23 18:39:18', 4, '2025-11-23 18:39:18', 897, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 0, 753633, 1798952666);
INSERT INTO public.games VALUES (9, 5, 9, '2027-01-01 07:47:22', 4, '2027-01-01 07:47:22', 1132, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 8, 754045, 1798952666);
INSERT INTO public.games VALUES (10, 5, 10, '2026-10-14 09:50:03', 4, '2026-10-14 09:50:03', 1226, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 16, 753965, 1798952666);
INSERT INTO public.games VALUES (11, 4, 11, '2025-12-03 11:11:45', 4, '2025-12-03 11:11:45', 1107, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 8, 753644, 1798952666);
INSERT INTO public.games VALUES (12, 3, 12, '2026-11-19 14:41:30', 4, '2026-11-19 14:41:30', 1088, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 4, 754001, 1798952666);
INSERT INTO public.games VALUES (13, 3, 13, '2026-10-23 04:08:29', 4, '2026-10-23 04:08:29', 1217, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 16, 753974, 1798952666);
INSERT INTO public.games VALUES (14, 5, 14, '2026-12-07 08:12:40', 4, '2026-12-07 08:12:40', 982, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 0, 754020, 1798952666);
INSERT INTO public.games VALUES (15, 2, 15, '2026-04-13 11:38:55', 4, '2026-04-13 11:38:55', 921, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 0, 753778, 1798952666);
INSERT INTO public.games VALUES (16, 5, 16, '2025-07-15 08:31:06', 4, '2025-07-15 08:31:06', 1321, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 32, 753501, 1798952666);
INSERT INTO public.games VALUES (17, 3, 17, '2025-05-06 03:10:47', 1, '2025-05-06 03:10:47', 295, '-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301', 2, 753430, 1798952666);
INSERT INTO public.games VALUES (18, 5, 18, '2026-11-08 18:12:28', 4, '2026-11-08 18:12:28', 1266, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 16, 753990, 1798952666);
INSERT INTO public.games VALUES (19, 5, 19, '2025-04-23 10:09:40', 1, '2025-04-23 10:09:40', 389, '-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301', 8, 753416, 1798952666);
INSERT INTO public.games VALUES (20, 2, 20, '2026-07-24 06:32:58', 4, '2026-07-24 06:32:58', 1007, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 4, 753882, 1798952666);
INSERT INTO public.games VALUES (21, 2, 21, '2026-03-07 00:16:38', 4, '2026-03-07 00:16:38', 1225, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 16, 753741, 1798952666);
INSERT INTO public.games VALUES (22, 3, 22, '2026-09-09 20:53:23', 4, '2026-09-09 20:53:23', 951, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 0, 753929, 1798952666);
INSERT INTO public.games VALUES (23, 5, 23, '2026-05-11 11:59:47', 4, '2026-05-11 11:59:47', 1077, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 4, 753807, 1798952666);
INSERT INTO public.games VALUES (24, 5, 24, '2025-04-28 21:12:43', 4, '2025-04-28 21:12:43', 1097, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 4, 753421, 1798952666);
INSERT INTO public.games VALUES (25, 4, 25, '2025-04-16 09:12:25', 4, '2025-04-16 09:12:25', 1016, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 4, 753409, 1798952666);
INSERT INTO public.games VALUES (26, 4, 26, '2025-03-08 10:32:08', 4, '2025-03-08 10:32:08', 986, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 0, 753370, 1798952666);
INSERT INTO public.games VALUES (27, 5, 27, '2027-01-17 12:33:41', 1, '2027-01-17 12:33:41', 308, '-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301', 2, 754061, 1798952666);
INSERT INTO public.games VALUES (28, 3, 28, '2026-06-06 16:25:58', 4, '2026-06-06 16:25:58', 1254, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 16, 753833, 1798952666);
INSERT INTO public.games VALUES (29, 4, 29, '2025-07-22 12:02:30', 4, '2025-07-22 12:02:30', 1085, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 4, 753508, 1798952666);
INSERT INTO public.games VALUES (30, 3, 30, '2026-01-24 02:15:46', 4, '2026-01-24 02:15:46', 1205, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 16, 753696, 1798952666);
INSERT INTO public.games VALUES (31, 2, 31, '2025-08-24 00:39:11', 4, '2025-08-24 00:39:11', 1090, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 4, 753541, 1798952666);
INSERT INTO public.games VALUES (32, 2, 32, '2027-01-05 23:18:38', 1, '2027-01-05 23:18:38', 222, '-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301', 0, 754049, 1798952666);
INSERT INTO public.games VALUES (33, 5, 33, '2026-04-23 03:37:40', 4, '2026-04-23 03:37:40', 997, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 0, 753788, 1798952666);
INSERT INTO public.games VALUES (34, 3, 34, '2026-05-02 22:02:29', 4, '2026-05-02 22:02:29', 1260, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 16, 753798, 1798952666);
INSERT INTO public.games VALUES (35, 4, 35, '2026-03-21 01:42:43', 4, '2026-03-21 01:42:43', 942, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 0, 753755, 1798952666);
INSERT INTO public.games VALUES (36, 4, 36, '2025-08-02 03:13:16', 4, '2025-08-02 03:13:16', 1080, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 4, 753519, 1798952666);
INSERT INTO public.games VALUES (37, 2, 37, '2026-07-01 14:43:20', 1, '2026-07-01 14:43:20', 273, '-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301', 2, 753859, 1798952666);
INSERT INTO public.games VALUES (38, 3, 38, '2026-07-24 07:01:09', 4, '2026-07-24 07:01:09', 935, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 0, 753882, 1798952666);
INSERT INTO public.games VALUES (39, 3, 39, '2026-05-04 17:01:18', 4, '2026-05-04 17:01:18', 967, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 0, 753800, 1798952666);
INSERT INTO public.games VALUES (40, 4, 40, '2026-12-07 00:40:07', 4, '2026-12-07 00:40:07', 1085, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 4, 754020, 1798952666);
INSERT INTO public.games VALUES (41, 3, 41, '2025-04-26 20:32:54', 1, '2025-04-26 20:32:54', 259, '-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301', 1, 753419, 1798952666);
INSERT INTO public.games VALUES (42, 4, 42, '2025-06-22 12:52:04', 4, '2025-06-22 12:52:04', 1371, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 32, 753477, 1798952666);
INSERT INTO public.games VALUES (43, 4, 43, '2025-08-06 19:38:52', 1, '2025-08-06 19:38:52', 353, '-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301', 8, 753523, 1798952666);
INSERT INTO public.games VALUES (44, 4, 44, '2026-12-03 00:04:05', 4, '2026-12-03 00:04:05', 1157, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 8, 754016, 1798952666);
INSERT INTO public.games VALUES (45, 3, 45, '2026-02-19 22:52:49', 4, '2026-02-19 22:52:49', 1202, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 16, 753722, 1798952666);
INSERT INTO public.games VALUES (46, 5, 46, '2025-03-01 22:13:21', 4, '2025-03-01 22:13:21', 1042, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 4, 753363, 1798952666);
INSERT INTO public.games VALUES (47, 4, 47, '2026-04-10 15:27:06', 4, '2026-04-10 15:27:06', 1157, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 8, 753775, 1798952666);
INSERT INTO public.games VALUES (48, 5, 48, '2025-08-01 22:02:11', 4, '2025-08-01 22:02:11', 1048, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 4, 753518, 1798952666);
INSERT INTO public.games VALUES (49, 3, 49, '2026-02-27 00:21:14', 4, '2026-02-27 00:21:14', 1214, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 16, 753730, 1798952666);
INSERT INTO public.games VALUES (50, 2, 50, '2026-04-15 08:41:47', 4, '2026-04-15 08:41:47', 1356, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 32, 753780, 1798952666);
INSERT INTO public.games VALUES (51, 3, 51, '2025-07-17 04:19:12', 4, '2025-07-17 04:19:12', 1040, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 4, 753503, 1798952666);
INSERT INTO public.games VALUES (52, 5, 52, '2026-04-22 03:36:12', 1, '2026-04-22 03:36:12', 374, '-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301', 8, 753787, 1798952666);
INSERT INTO public.games VALUES (53, 4, 53, '2026-05-17 07:38:16', 4, '2026-05-17 07:38:16', 1230, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 16, 753813, 1798952666);
INSERT INTO public.games VALUES (54, 2, 54, '2026-01-26 10:12:37', 1, '2026-01-26 10:12:37', 286, '-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301', 2, 753698, 1798952666);
INSERT INTO public.games VALUES (55, 3, 55, '2025-02-28 04:04:09', 1, '2025-02-28 04:04:09', 297, '-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301', 2, 753359, 1798952666);
INSERT INTO public.games VALUES (56, 2, 56, '2025-02-13 01:13:04', 1, '2025-02-13 01:13:04', 374, '-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301', 8, 753344, 1798952666);
INSERT INTO public.games VALUES (57, 3, 57, '2025-10-28 10:16:09', 4, '2025-10-28 10:16:09', 963, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 0, 753607, 1798952666);
INSERT INTO public.games VALUES (58, 5, 58, '2026-11-08 02:15:01', 1, '2026-11-08 02:15:01', 298, '-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301', 2, 753990, 1798952666);
INSERT INTO public.games VALUES (59, 5, 59, '2026-08-20 18:20:07', 4, '2026-08-20 18:20:07', 1017, '3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259', 4, 753909, 1798952666);
INSERT INTO public.games VALUES (60, 2, 60, '2025-04-12 05:22:34', 1, '2025-04-12 05:22:34', 375, '-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,3,6,9,12,15,18,93,25,8,51,22,35,58,0,0,115,259,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301,-301', 8, 753405, 1798952666);


--
-- Data for Name: known_devices; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: list_change_counts; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.list_change_counts VALUES ('before', 0);


--
-- Data for Name: month_bests; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.month_bests VALUES (1, 2, 24301, 374);
INSERT INTO public.month_bests VALUES (1, 3, 24301, 297);
INSERT INTO public.month_bests VALUES (1, 5, 24303, 389);
INSERT INTO public.month_bests VALUES (1, 2, 24303, 375);
INSERT INTO public.month_bests VALUES (1, 3, 24303, 259);
INSERT INTO public.month_bests VALUES (1, 3, 24304, 295);
INSERT INTO public.month_bests VALUES (1, 4, 24307, 353);
INSERT INTO public.month_bests VALUES (1, 5, 24310, 291);
INSERT INTO public.month_bests VALUES (1, 2, 24312, 286);
INSERT INTO public.month_bests VALUES (1, 5, 24315, 374);
INSERT INTO public.month_bests VALUES (1, 4, 24315, 253);
INSERT INTO public.month_bests VALUES (1, 2, 24318, 273);
INSERT INTO public.month_bests VALUES (1, 5, 24322, 298);
INSERT INTO public.month_bests VALUES (1, 5, 24324, 308);
INSERT INTO public.month_bests VALUES (1, 2, 24324, 222);
INSERT INTO public.month_bests VALUES (4, 5, 24302, 1042);
INSERT INTO public.month_bests VALUES (4, 4, 24302, 986);
INSERT INTO public.month_bests VALUES (4, 5, 24303, 1097);
INSERT INTO public.month_bests VALUES (4, 4, 24303, 1016);
INSERT INTO public.month_bests VALUES (4, 4, 24305, 1371);
INSERT INTO public.month_bests VALUES (4, 5, 24306, 1321);
INSERT INTO public.month_bests VALUES (4, 4, 24306, 1085);
INSERT INTO public.month_bests VALUES (4, 3, 24306, 1040);
INSERT INTO public.month_bests VALUES (4, 2, 24307, 1090);
INSERT INTO public.month_bests VALUES (4, 4, 24307, 1080);
INSERT INTO public.month_bests VALUES (4, 5, 24307, 1048);
INSERT INTO public.month_bests VALUES (4, 4, 24309, 1382);
INSERT INTO public.month_bests VALUES (4, 3, 24309, 963);
INSERT INTO public.month_bests VALUES (4, 5, 24310, 897);
INSERT INTO public.month_bests VALUES (4, 4, 24311, 1107);
INSERT INTO public.month_bests VALUES (4, 3, 24312, 1205);
INSERT INTO public.month_bests VALUES (4, 3, 24313, 1214);
INSERT INTO public.month_bests VALUES (4, 2, 24314, 1225);
INSERT INTO public.month_bests VALUES (4, 4, 24314, 942);
INSERT INTO public.month_bests VALUES (4, 2, 24315, 1356);
INSERT INTO public.month_bests VALUES (4, 4, 24315, 1157);
INSERT INTO public.month_bests VALUES (4, 5, 24315, 997);
INSERT INTO public.month_bests VALUES (4, 3, 24316, 1260);
INSERT INTO public.month_bests VALUES (4, 4, 24316, 1230);
INSERT INTO public.month_bests VALUES (4, 5, 24316, 1077);
INSERT INTO public.month_bests VALUES (4, 3, 24317, 1254);
INSERT INTO public.month_bests VALUES (4, 2, 24318, 1007);
INSERT INTO public.month_bests VALUES (4, 3, 24318, 935);
INSERT INTO public.month_bests VALUES (4, 5, 24319, 1017);
INSERT INTO public.month_bests VALUES (4, 2, 24320, 1131);
INSERT INTO public.month_bests VALUES (4, 3, 24320, 951);
INSERT INTO public.month_bests VALUES (4, 5, 24321, 1226);
INSERT INTO public.month_bests VALUES (4, 3, 24321, 1217);
INSERT INTO public.month_bests VALUES (4, 5, 24322, 1266);
INSERT INTO public.month_bests VALUES (4, 3, 24322, 1112);
INSERT INTO public.month_bests VALUES (4, 2, 24323, 1244);
INSERT INTO public.month_bests VALUES (4, 4, 24323, 1157);
INSERT INTO public.month_bests VALUES (4, 5, 24323, 982);
INSERT INTO public.month_bests VALUES (4, 5, 24324, 1132);


--
-- Data for Name: month_results; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.month_results VALUES (1, 24301, 374, 1);
INSERT INTO public.month_results VALUES (1, 24301, 297, 1);
INSERT INTO public.month_results VALUES (1, 24303, 389, 1);
INSERT INTO public.month_results VALUES (1, 24303, 375, 1);
INSERT INTO public.month_results VALUES (1, 24303, 259, 1);
INSERT INTO public.month_results VALUES (1, 24304, 295, 1);
INSERT INTO public.month_results VALUES (1, 24307, 353, 1);
INSERT INTO public.month_results VALUES (1, 24310, 291, 1);
INSERT INTO public.month_results VALUES (1, 24312, 286, 1);
INSERT INTO public.month_results VALUES (1, 24315, 374, 1);
INSERT INTO public.month_results VALUES (1, 24315, 253, 1);
INSERT INTO public.month_results VALUES (1, 24318, 273, 1);
INSERT INTO public.month_results VALUES (1, 24322, 298, 1);
INSERT INTO public.month_results VALUES (1, 24324, 308, 1);
INSERT INTO public.month_results VALUES (1, 24324, 222, 1);
INSERT INTO public.month_results VALUES (4, 24302, 1042, 1);
INSERT INTO public.month_results VALUES (4, 24302, 986, 1);
INSERT INTO public.month_results VALUES (4, 24303, 1097, 1);
INSERT INTO public.month_results VALUES (4, 24303, 1016, 1);
INSERT INTO public.month_results VALUES (4, 24305, 1371, 1);
INSERT INTO public.month_results VALUES (4, 24306, 1321, 1);
INSERT INTO public.month_results VALUES (4, 24306, 1085, 1);
INSERT INTO public.month_results VALUES (4, 24306, 1040, 1);
INSERT INTO public.month_results VALUES (4, 24307, 1090, 1);
INSERT INTO public.month_results VALUES (4, 24307, 1080, 1);
INSERT INTO public.month_results VALUES (4, 24307, 1048, 1);
INSERT INTO public.month_results VALUES (4, 24309, 1382, 1);
INSERT INTO public.month_results VALUES (4, 24309, 963, 1);
INSERT INTO public.month_results VALUES (4, 24310, 897, 1);
INSERT INTO public.month_results VALUES (4, 24311, 1107, 1);
INSERT INTO public.month_results VALUES (4, 24312, 1205, 1);
INSERT INTO public.month_results VALUES (4, 24313, 1214, 1);
INSERT INTO public.month_results VALUES (4, 24314, 1225, 1);
INSERT INTO public.month_results VALUES (4, 24314, 942, 1);
INSERT INTO public.month_results VALUES (4, 24315, 1356, 1);
INSERT INTO public.month_results VALUES (4, 24315, 1157, 1);
INSERT INTO public.month_results VALUES (4, 24315, 997, 1);
INSERT INTO public.month_results VALUES (4, 24316, 1260, 1);
INSERT INTO public.month_results VALUES (4, 24316, 1230, 1);
INSERT INTO public.month_results VALUES (4, 24316, 1077, 1);
INSERT INTO public.month_results VALUES (4, 24317, 1254, 1);
INSERT INTO public.month_results VALUES (4, 24318, 1007, 1);
INSERT INTO public.month_results VALUES (4, 24318, 935, 1);
INSERT INTO public.month_results VALUES (4, 24319, 1017, 1);
INSERT INTO public.month_results VALUES (4, 24320, 1131, 1);
INSERT INTO public.month_results VALUES (4, 24320, 951, 1);
INSERT INTO public.month_results VALUES (4, 24321, 1226, 1);
INSERT INTO public.month_results VALUES (4, 24321, 1217, 1);
INSERT INTO public.month_results VALUES (4, 24322, 1266, 1);
INSERT INTO public.month_results VALUES (4, 24322, 1112, 1);
INSERT INTO public.month_results VALUES (4, 24323, 1244, 1);
INSERT INTO public.month_results VALUES (4, 24323, 1157, 1);
INSERT INTO public.month_results VALUES (4, 24323, 982, 1);
INSERT INTO public.month_results VALUES (4, 24324, 1132, 1);


--
-- Data for Name: monthly_awards; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: news; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.news VALUES (1, 2, 2026, 12, 24, 'Hello', 'Zdravo');


--
-- Data for Name: news_lines; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.news_lines VALUES (1, 1, 10, 'Line', 'Vrstica');


--
-- Data for Name: news_version; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.news_version VALUES (1, 1);


--
-- Data for Name: player_stars; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: players; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.players VALUES (1, 'bench', 'bench', '$argon2id$v=19$m=19456,t=2,p=1$sMLn+w0rSDSNyBMJlAnvpg$V7G9O77HAmQIeNLgQh9zcvnupBXX93iszxY4WOL/eo0', '', '2024-01-01 00:00:00', 0, '', 0, 0, 0);
INSERT INTO public.players VALUES (2, 'Player 1', 'player 1', '-', '', '2024-01-01 00:00:00', 0, '', 0, 0, 100);
INSERT INTO public.players VALUES (3, 'Player 2', 'player 2', '-', '', '2024-01-01 00:00:00', 0, '', 0, 0, 117);
INSERT INTO public.players VALUES (4, 'Player 3', 'player 3', '-', '', '2024-01-01 00:00:00', 0, '', 0, 0, 137);
INSERT INTO public.players VALUES (5, 'Player 4', 'player 4', '-', '', '2024-01-01 00:00:00', 0, '', 0, 0, 114);


--
-- Data for Name: proof_failures; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: rate_slots; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: schema_version; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.schema_version VALUES (5);


--
-- Data for Name: tournament_games; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: tournament_players; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: tournament_results; Type: TABLE DATA; Schema: public; Owner: -
--



--
-- Data for Name: tournaments; Type: TABLE DATA; Schema: public; Owner: -
--

INSERT INTO public.tournaments VALUES (1, 'Zimski', 4, 1796083200, 1801440000, 1797724800, 1800403200, 5, 10, 0, 0);


--
-- Name: games_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.games_id_seq', 61, false);


--
-- Name: news_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.news_id_seq', 2, false);


--
-- Name: players_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.players_id_seq', 6, false);


--
-- Name: tournament_players_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.tournament_players_id_seq', 1, false);


--
-- Name: tournaments_id_seq; Type: SEQUENCE SET; Schema: public; Owner: -
--

SELECT pg_catalog.setval('public.tournaments_id_seq', 2, false);


--
-- Name: award_state award_state_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.award_state
    ADD CONSTRAINT award_state_pkey PRIMARY KEY (key);


--
-- Name: daily_xp daily_xp_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.daily_xp
    ADD CONSTRAINT daily_xp_pkey PRIMARY KEY (player_id, xp_day, game_type);


--
-- Name: games games_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.games
    ADD CONSTRAINT games_pkey PRIMARY KEY (id);


--
-- Name: games games_player_id_local_id_played_key; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.games
    ADD CONSTRAINT games_player_id_local_id_played_key UNIQUE (player_id, local_id, played);


--
-- Name: known_devices known_devices_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.known_devices
    ADD CONSTRAINT known_devices_pkey PRIMARY KEY (player_id, device);


--
-- Name: list_change_counts list_change_counts_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.list_change_counts
    ADD CONSTRAINT list_change_counts_pkey PRIMARY KEY (writer);


--
-- Name: month_bests month_bests_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.month_bests
    ADD CONSTRAINT month_bests_pkey PRIMARY KEY (game_type, player_id, month);


--
-- Name: month_results month_results_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.month_results
    ADD CONSTRAINT month_results_pkey PRIMARY KEY (game_type, month, result);


--
-- Name: monthly_awards monthly_awards_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.monthly_awards
    ADD CONSTRAINT monthly_awards_pkey PRIMARY KEY (game_type, month);


--
-- Name: news_lines news_lines_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.news_lines
    ADD CONSTRAINT news_lines_pkey PRIMARY KEY (news_id, line);


--
-- Name: news news_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.news
    ADD CONSTRAINT news_pkey PRIMARY KEY (id);


--
-- Name: news_version news_version_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.news_version
    ADD CONSTRAINT news_version_pkey PRIMARY KEY (id);


--
-- Name: player_stars player_stars_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.player_stars
    ADD CONSTRAINT player_stars_pkey PRIMARY KEY (player_id, game_type);


--
-- Name: players players_name_key; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.players
    ADD CONSTRAINT players_name_key UNIQUE (name);


--
-- Name: players players_name_key_key; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.players
    ADD CONSTRAINT players_name_key_key UNIQUE (name_key);


--
-- Name: players players_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.players
    ADD CONSTRAINT players_pkey PRIMARY KEY (id);


--
-- Name: proof_failures proof_failures_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.proof_failures
    ADD CONSTRAINT proof_failures_pkey PRIMARY KEY (subject);


--
-- Name: rate_slots rate_slots_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.rate_slots
    ADD CONSTRAINT rate_slots_pkey PRIMARY KEY (subject);


--
-- Name: tournament_games tournament_games_game_id_key; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tournament_games
    ADD CONSTRAINT tournament_games_game_id_key UNIQUE (game_id);


--
-- Name: tournament_games tournament_games_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tournament_games
    ADD CONSTRAINT tournament_games_pkey PRIMARY KEY (id);


--
-- Name: tournament_players tournament_players_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tournament_players
    ADD CONSTRAINT tournament_players_pkey PRIMARY KEY (id);


--
-- Name: tournament_players tournament_players_tournament_id_player_id_key; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tournament_players
    ADD CONSTRAINT tournament_players_tournament_id_player_id_key UNIQUE (tournament_id, player_id);


--
-- Name: tournament_results tournament_results_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tournament_results
    ADD CONSTRAINT tournament_results_pkey PRIMARY KEY (tournament_id, player_id);


--
-- Name: tournaments tournaments_pkey; Type: CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tournaments
    ADD CONSTRAINT tournaments_pkey PRIMARY KEY (id);


--
-- Name: games_by_month; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX games_by_month ON public.games USING btree (game_type, substr(played, 1, 7), result DESC, played, id);


--
-- Name: games_by_player; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX games_by_player ON public.games USING btree (player_id, game_type, result DESC, played, id);


--
-- Name: games_by_result; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX games_by_result ON public.games USING btree (game_type, result DESC, played, id);


--
-- Name: month_bests_by_result; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX month_bests_by_result ON public.month_bests USING btree (game_type, month, result DESC, player_id);


--
-- Name: player_stars_ranked; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX player_stars_ranked ON public.player_stars USING btree (game_type, stars_cents DESC, player_id);


--
-- Name: tournament_games_by_player; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX tournament_games_by_player ON public.tournament_games USING btree (tournament_id, player_id);


--
-- Name: tournament_players_by_player; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX tournament_players_by_player ON public.tournament_players USING btree (player_id);


--
-- Name: tournament_results_by_player; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX tournament_results_by_player ON public.tournament_results USING btree (player_id);


--
-- Name: tournaments_by_end; Type: INDEX; Schema: public; Owner: -
--

CREATE INDEX tournaments_by_end ON public.tournaments USING btree (end_at);


--
-- Name: players players_level_change; Type: TRIGGER; Schema: public; Owner: -
--

CREATE CONSTRAINT TRIGGER players_level_change AFTER UPDATE OF xp ON public.players DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION public.players_level_change();


--
-- Name: daily_xp daily_xp_player_id_fkey; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.daily_xp
    ADD CONSTRAINT daily_xp_player_id_fkey FOREIGN KEY (player_id) REFERENCES public.players(id);


--
-- Name: games games_player_id_fkey; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.games
    ADD CONSTRAINT games_player_id_fkey FOREIGN KEY (player_id) REFERENCES public.players(id);


--
-- Name: known_devices known_devices_player_id_fkey; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.known_devices
    ADD CONSTRAINT known_devices_player_id_fkey FOREIGN KEY (player_id) REFERENCES public.players(id);


--
-- Name: month_bests month_bests_player_id_fkey; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.month_bests
    ADD CONSTRAINT month_bests_player_id_fkey FOREIGN KEY (player_id) REFERENCES public.players(id);


--
-- Name: news_lines news_lines_news_id_fkey; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.news_lines
    ADD CONSTRAINT news_lines_news_id_fkey FOREIGN KEY (news_id) REFERENCES public.news(id);


--
-- Name: player_stars player_stars_player_id_fkey; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.player_stars
    ADD CONSTRAINT player_stars_player_id_fkey FOREIGN KEY (player_id) REFERENCES public.players(id);


--
-- Name: tournament_games tournament_games_game_id_fkey; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tournament_games
    ADD CONSTRAINT tournament_games_game_id_fkey FOREIGN KEY (game_id) REFERENCES public.games(id);


--
-- Name: tournament_games tournament_games_player_id_fkey; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tournament_games
    ADD CONSTRAINT tournament_games_player_id_fkey FOREIGN KEY (player_id) REFERENCES public.players(id);


--
-- Name: tournament_games tournament_games_tournament_id_fkey; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tournament_games
    ADD CONSTRAINT tournament_games_tournament_id_fkey FOREIGN KEY (tournament_id) REFERENCES public.tournaments(id);


--
-- Name: tournament_players tournament_players_player_id_fkey; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tournament_players
    ADD CONSTRAINT tournament_players_player_id_fkey FOREIGN KEY (player_id) REFERENCES public.players(id);


--
-- Name: tournament_players tournament_players_tournament_id_fkey; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tournament_players
    ADD CONSTRAINT tournament_players_tournament_id_fkey FOREIGN KEY (tournament_id) REFERENCES public.tournaments(id);


--
-- Name: tournament_results tournament_results_player_id_fkey; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tournament_results
    ADD CONSTRAINT tournament_results_player_id_fkey FOREIGN KEY (player_id) REFERENCES public.players(id);


--
-- Name: tournament_results tournament_results_tournament_id_fkey; Type: FK CONSTRAINT; Schema: public; Owner: -
--

ALTER TABLE ONLY public.tournament_results
    ADD CONSTRAINT tournament_results_tournament_id_fkey FOREIGN KEY (tournament_id) REFERENCES public.tournaments(id);


--
-- PostgreSQL database dump complete
--


